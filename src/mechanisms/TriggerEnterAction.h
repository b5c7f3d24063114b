#pragma once
#include "mechanisms/TriggerAction.h"

namespace tagalong {

// Runs its action list when a character enters its trigger area.
class TriggerEnterAction : public TriggerAction {
protected:
    void OnTriggerEnter(engine::Collider& other) override { RunFor(other); }
};

}  // namespace tagalong
