#pragma once
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class ObjectTemplate;
}

namespace tagalong {

// The bootstrap of the first scene: clones the manager objects once per process, in array order,
// and asks the display for vertical sync every time a scene with it is loaded.
class Init : public engine::Component {
public:
    std::vector<const engine::ObjectTemplate*> objectToInstantiate;
    static inline bool isSpawned = false;   // one per process: a reloaded scene clones nothing

    void ReadFields(engine::Fields& fields) override;

protected:
    void OnCreate() override;
};

}  // namespace tagalong
