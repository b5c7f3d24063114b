#pragma once
#include "mechanisms/TriggerAction.h"

namespace tagalong {

// Runs its action list on every physics step a character stays in its trigger area.
class TriggerStayAction : public TriggerAction {
protected:
    void OnTriggerStay(engine::Collider& other) override { RunFor(other); }
};

}  // namespace tagalong
