#pragma once
#include "mechanisms/TriggerAction.h"

namespace tagalong {

// Runs its action list when a character leaves its trigger area.
class TriggerExitAction : public TriggerAction {
protected:
    void OnTriggerExit(engine::Collider& other) override { RunFor(other); }
};

}  // namespace tagalong
