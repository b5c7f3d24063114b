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
    ReadSeconds(fields, "Time", Time);
}

void MoveToAndRotate::MoveAndRotate() {
    engine::PlaySoundAt(*this, StartSound);
    engine::Tweens tweens = engine::Tweens::Of(*GetScene());
    tweens.MoveLocal(Owner(), {MoveToPosition.x, MoveToPosition.y, 0}, Time);
    tweens.Rotate(Owner(), MoveToRotation.z, Time);
}

}  // namespace tagalong
