#include "mechanisms/DownMover.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "mechanisms/ReadSeconds.h"

namespace tagalong {

void DownMover::ReadFields(engine::Fields& fields) {
    fields.Read("MoveToPosition", MoveToPosition);
    ReadSeconds(fields, "Time", Time);
}

void DownMover::Move() {
    engine::Tweens::Of(*GetScene())
        .MoveLocal(Owner(), {MoveToPosition.x, MoveToPosition.y, 0}, Time)
        .SetUpdate(_updateType);
}

}  // namespace tagalong
