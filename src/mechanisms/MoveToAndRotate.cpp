#include "mechanisms/MoveToAndRotate.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Sounds.h"
#include "engine/math/Limits.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "mechanisms/ReadSeconds.h"

namespace tagalong {

void MoveToAndRotate::ReadFields(engine::Fields& fields) {
    fields.Read("StartSound", StartSound);
    fields.Read("MoveToPosition", MoveToPosition, engine::limits::POSITION);
    fields.Read("MoveToRotation", MoveToRotation, engine::limits::DEGREES);
    // The game is flat: a turn around x or y would be ignored, so it is refused where it is written.
    if (MoveToRotation.x != 0 || MoveToRotation.y != 0)
        fields.Fail("MoveToRotation", "a side view turns only around z; give x and y as 0 and the angle as z");
    ReadSeconds(fields, "Time", Time);
}

void MoveToAndRotate::MoveAndRotate() {
    engine::PlaySoundAt(*this, StartSound);
    engine::Tweens tweens = engine::Tweens::Of(*GetScene());
    tweens.MoveLocal(Owner(), {MoveToPosition.x, MoveToPosition.y, 0}, Time);
    tweens.Rotate(Owner(), MoveToRotation.z, Time);
}

}  // namespace tagalong
