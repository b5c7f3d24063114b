#include "mechanisms/MoveY.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Sounds.h"
#include "engine/math/Limits.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "mechanisms/ReadSeconds.h"

namespace tagalong {

void MoveY::ReadFields(engine::Fields& fields) {
    fields.Read("StartSound", StartSound);
    fields.Read("MoveYPosition", MoveYPosition, engine::limits::POSITION);
    ReadSeconds(fields, "Delay", Delay);
    ReadSeconds(fields, "Time", Time);
}

void MoveY::Move() {
    engine::PlaySoundAt(*this, StartSound);
    engine::Tweens::Of(*GetScene()).MoveY(Owner(), MoveYPosition, Time).SetDelay(Delay).SetUpdate(_updateType);
}

}  // namespace tagalong
