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

void Init::OnCreate() {
    GetScene()->GetDisplaySettings().RequestVSyncCount(1);
    if (isSpawned) return;
    // Each clone's creation callbacks run before the next entry is cloned.
    for (const engine::ObjectTemplate* managerTemplate : objectToInstantiate) GetScene()->Instantiate(*managerTemplate);
    isSpawned = true;
}

}  // namespace tagalong
