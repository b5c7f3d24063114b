/*
 * Reads the action list and runs it for a collider whose own object has a Character; other
 * colliders have no effect.
 */
#include "mechanisms/TriggerAction.h"

#include "characters/Character.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Fields.h"

namespace tagalong {

void TriggerAction::ReadFields(engine::Fields& fields) { fields.Read("actionList", actionList); }

void TriggerAction::RunFor(engine::Collider& other) const {
    if (!other.Owner().GetComponent<Character>()) return;
    actionList.Invoke();
}

}  // namespace tagalong
