#pragma once
#include "engine/scene/Component.h"

namespace engine {

class Collider;

// A component that hears the trigger enter, stay and exit of the colliders on its own object. The
// world keeps touching pairs only where one of the two objects has a listener, so the overlaps of
// objects that nobody listens to (characters in a pile) cost nothing after the step.
class TriggerListener : public Component {
protected:
    TriggerListener() { _hearsTriggers = true; }

    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

private:
    friend class TriggerCallbacks;
};

// Entry points for the world's trigger dispatch.
class TriggerCallbacks {
public:
    static void Enter(TriggerListener& l, Collider& other) { l.OnTriggerEnter(other); }
    static void Stay(TriggerListener& l, Collider& other) { l.OnTriggerStay(other); }
    static void Exit(TriggerListener& l, Collider& other) { l.OnTriggerExit(other); }
};

}  // namespace engine
