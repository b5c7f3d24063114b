/*
 * Tweens the owner's local position to a single stop over Time seconds, stepped with physics; the
 * target's z is 0, and no state of the move is kept here.
 */
#include "mechanisms/DownMover.h"

#include "engine/math/Limits.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "mechanisms/ReadSeconds.h"

namespace tagalong {

void DownMover::ReadFields(engine::Fields& fields) {
    fields.Read("MoveToPosition", MoveToPosition, engine::limits::POSITION);
    ReadSeconds(fields, "Time", Time);
}

void DownMover::Move() {
    engine::Tweens::Of(*GetScene())
        .MoveLocal(Owner(), {MoveToPosition.x, MoveToPosition.y, 0}, Time)
        .SetUpdate(_updateType);
}

}  // namespace tagalong
