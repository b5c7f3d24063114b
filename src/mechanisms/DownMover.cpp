#include "mechanisms/DownMover.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Sounds.h"
#include "engine/math/Limits.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "mechanisms/ReadSeconds.h"

namespace tagalong {

void DownMover::ReadFields(engine::Fields& fields) {
    fields.Read("StartSound", StartSound);
    fields.Read("MoveToPosition", MoveToPosition, engine::limits::POSITION);
    ReadSeconds(fields, "Time", Time);
}

void DownMover::Move() {
    engine::PlaySoundAt(*this, StartSound);
    engine::Tweens::Of(*GetScene())
        .MoveLocal(Owner(), {MoveToPosition.x, MoveToPosition.y, 0}, Time)
        .SetUpdate(_updateType);
}

}  // namespace tagalong
