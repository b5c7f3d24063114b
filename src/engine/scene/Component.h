#pragma once
#include <string_view>

#include "engine/events/Subscription.h"
#include "engine/scene/LiveObject.h"
#include "engine/scene/Ref.h"
#include "engine/time/RoutineHandle.h"

namespace engine {

class Fields;
class Routine;
class Scene;
class SceneObject;

// Behaviour attached to a scene object. The scene calls the protected callbacks in the order of
// the frame loop; the order among components within one stage is their order of creation.
class Component : public LiveObject {
public:
    Component() = default;
    virtual ~Component();

    SceneObject& Owner() const { return *_owner; }
    Scene* GetScene() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return _destroyed; }
    bool HearsTriggers() const { return _hearsTriggers; }   // a TriggerListener

    template <class T>
    T* GetComponent() const;

    // Timed routines end with their component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    // Calls the registered operation `name` of this component after `seconds` of game time.
    void Invoke(std::string_view operation, double seconds);

    // Channel subscriptions and widget listeners made for this component, dropped at its teardown.
    SubscriptionList& Subscriptions() { return _subscriptions; }

    // Authored fields, read from an object template. Unknown fields are reported by the builder.
    virtual void ReadFields(Fields& fields);

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    // These two defaults tell the scene that the class has no such callback, so it stops calling
    // them: an override must not call them.
    virtual void OnFrame() { _hasFrameCallback = false; }
    virtual void OnPhysicsStep() { _hasPhysicsStepCallback = false; }
    virtual void OnTeardown() {}
    virtual void OnApplicationQuit() {}

private:
    friend class Scene;
    friend class SceneObject;
    friend class TriggerListener;
    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _created = false;     // creation callback has run
    bool _started = false;     // start callback has run
    bool _enabledCalled = false;  // OnEnable delivered without a matching OnDisable
    bool _destroyed = false;
    bool _hearsTriggers = false;
    bool _hasFrameCallback = true;        // until the default callback runs
    bool _hasPhysicsStepCallback = true;
    SubscriptionList _subscriptions;
};

}  // namespace engine

#include "engine/scene/SceneObject.h"

namespace engine {
inline bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyed && _owner && !_owner->IsDestroyed() && _owner->ActiveInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}
}  // namespace engine
