#pragma once
#include "engine/physics/TriggerListener.h"
#include "engine/scene/ActionList.h"

namespace tagalong {

// What the three trigger relays share: a list of calls run when a character's collider touches the
// relay's trigger area. Only a collider whose own object carries a Character counts (not the
// character's solid child, nor a key or a moving platform).
class TriggerAction : public engine::TriggerListener {
public:
    engine::ActionList actionList;

    void ReadFields(engine::Fields& fields) override;

protected:
    void RunFor(engine::Collider& other) const;
};

}  // namespace tagalong
