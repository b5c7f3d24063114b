#pragma once
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/math/Vec.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace tagalong {

class LevelDef;

// The level now in the scene, as the catalogue describes it to the rest of the game.
class LoadedLevel {
public:
    LevelDef* level = nullptr;                 // the catalogue entry: the template's own component
    engine::Ref<engine::SceneObject> levelObject;   // the clone in the scene
    int StartKeyCount = 0;                     // keys in the level when it was loaded
    int index = -1;                            // its place in the catalogue
    // Where the level's tile maps lie, in world units: a Tiled map's layers each cover the whole map,
    // so this is the map. Empty for a level without tiles.
    engine::WorldRect bounds;

    void Initialize();
    // Keys on active objects of the level, counted anew on every call.
    int GetKeyCount() const;
    // The world position of the first door, the root first, depth first; the origin without one.
    engine::Vec2 GetDoorPosition() const;
};

// The trace's view of a loaded level: {"index":I,"StartKeyCount":K}.
nlohmann::json ToTracePayload(const std::shared_ptr<const LoadedLevel>& level);

}  // namespace tagalong
