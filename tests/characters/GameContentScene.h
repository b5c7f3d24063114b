#pragma once
#include <string_view>

#include "engine/math/Vec.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SolidGrid.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/scene/FrameLoop.h"

namespace tagalong {
class Character;
}

namespace tagalong::testing {

// Registers what the character templates are built from and points at the game's content folder.
void UseGameContent();

// A scene set up like the game's: the game's physics settings, characters from the real
// templates, level geometry drawn as blocks on "Ground".
class GameContentScene {
public:
    GameContentScene();
    ~GameContentScene();

    engine::VirtualClock clock;
    engine::Scene scene{clock};
    engine::PhysicsWorld& physics;
    engine::FrameLoop loop{scene, false};

    void Block(engine::Vec2 center, engine::Vec2 size);
    // Ground built from unit tiles as a level builds it, cell (0, 0)'s bottom left corner at `origin`.
    void Tiles(engine::Vec2 origin, const engine::SolidGrid& cells);
    template <class C>
    C& Spawn(std::string_view templateFile, engine::Vec2 position) {
        return *SpawnObject(templateFile, position).GetComponent<C>();
    }

private:
    engine::SceneObject& SpawnObject(std::string_view templateFile, engine::Vec2 position);
};

}  // namespace tagalong::testing
