#pragma once
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class ObjectTemplate;
class Scene;
}

namespace tagalong {

// The bootstrap of the first scene: clones the manager objects once per game (per scene), in array
// order, and asks the display for vertical sync every time a scene with it is loaded.
class Init : public engine::Component {
public:
    std::vector<const engine::ObjectTemplate*> objectToInstantiate;
    // Whether the managers of `scene` have been cloned: a scene loaded again clones nothing.
    static bool IsSpawned(engine::Scene& scene);

    void ReadFields(engine::Fields& fields) override;

protected:
    void OnCreate() override;
};

}  // namespace tagalong
