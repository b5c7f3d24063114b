#include "engine/scene/Component.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"

namespace engine {

Component::~Component() = default;

Scene* Component::GetScene() const { return _owner ? _owner->GetScene() : nullptr; }

void Component::SetEnabled(bool enabled) {
    // The scene is told of real changes only, not of a repeated value.
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (Scene* scene = GetScene()) scene->ComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Scene* scene = GetScene();
    // A component without a scene, or already destroyed, gets an empty handle.
    if (!scene || _destroyed) return {};
    return scene->GetScheduler().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Scene* scene = GetScene()) scene->GetScheduler().Stop(handle);
}

void Component::Invoke(std::string_view operation, double seconds) {
    Scene* scene = GetScene();
    if (!scene) return;
    std::string name(operation);
    Ref<Component> self(this);
    // The callback runs after this call has returned, so it owns a copy of the name and checks the
    // Ref. A delay of 1.5 seconds is passed as 1500.
    scene->GetScheduler().Delay(seconds * 1000.0, [self, name] {
        if (Component* c = self.Get()) ComponentRegistry::Invoke(*c, name);
    }, this);
}

void Component::ReadFields(Fields&) {}

}  // namespace engine
