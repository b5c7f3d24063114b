#include "core/Init.h"

#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"

namespace tagalong {

void Init::ReadFields(engine::Fields& fields) {
    fields.Read("objectToInstantiate", objectToInstantiate);
    for (size_t i = 0; i < objectToInstantiate.size(); ++i)
        if (!objectToInstantiate[i])
            fields.Fail("objectToInstantiate[" + std::to_string(i) + "]", "expected the path of a template");
}

namespace {
struct ManagersSpawned {
    bool done = false;
};
}  // namespace

bool Init::IsSpawned(engine::Scene& scene) { return scene.State<ManagersSpawned>().done; }

void Init::OnCreate() {
    engine::Scene& scene = *GetScene();
    scene.GetDisplaySettings().RequestVSyncCount(1);
    if (IsSpawned(scene)) return;
    // Each clone's creation callbacks run before the next entry is cloned.
    for (const engine::ObjectTemplate* managerTemplate : objectToInstantiate) scene.Instantiate(*managerTemplate);
    scene.State<ManagersSpawned>().done = true;
}

}  // namespace tagalong
