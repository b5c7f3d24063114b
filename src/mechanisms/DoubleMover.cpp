#include "mechanisms/DoubleMover.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Sounds.h"
#include "engine/math/Limits.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "mechanisms/ReadSeconds.h"

namespace tagalong {

void DoubleMover::ReadFields(engine::Fields& fields) {
    fields.Read("StartSound", StartSound);
    fields.Read("MoveUpPosition", MoveUpPosition, engine::limits::POSITION);
    fields.Read("MoveDownPosition", MoveDownPosition, engine::limits::POSITION);
    ReadSeconds(fields, "Time", Time);
}

void DoubleMover::Toogle() {
    if (_inMove) return;
    engine::PlaySoundAt(*this, StartSound);
    if (_isTop) MoveDown();
    else MoveUp();
    _isTop = !_isTop;
}

void DoubleMover::MoveDown() { MoveTo(MoveDownPosition); }
void DoubleMover::MoveUp() { MoveTo(MoveUpPosition); }

void DoubleMover::MoveTo(engine::Vec2 stop) {
    StartRoutine(BusyWindow());
    engine::Tweens::Of(*GetScene()).MoveLocal(Owner(), {stop.x, stop.y, 0}, Time).SetUpdate(_updateType);
}

engine::Routine DoubleMover::BusyWindow() {
    _inMove = true;
    co_await engine::WaitSeconds{Time};
    _inMove = false;
}

}  // namespace tagalong
