#include "mechanisms/LoopMover.h"

#include <cmath>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Sounds.h"
#include "engine/math/Limits.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "mechanisms/ReadSeconds.h"

namespace tagalong {

void LoopMover::ReadFields(engine::Fields& fields) {
    fields.Read("StartSound", StartSound);
    fields.Read("MoveUpPosition", MoveUpPosition, engine::limits::POSITION);
    fields.Read("MoveDownPosition", MoveDownPosition, engine::limits::POSITION);
    ReadSeconds(fields, "Time", Time, true);   // a cycle of no length would turn every frame
}

void LoopMover::StartMove() {
    if (!_isStarted) {
        engine::PlaySoundAt(*this, StartSound);
        Move();
    }
    _isStarted = true;
}

double LoopMover::Milliseconds(double seconds) const {
    // Whole milliseconds, a tie going to the even one (the default rounding mode).
    return std::nearbyint(seconds * 1000);
}

void LoopMover::After(double seconds, Phase then) {
    if (IsDestroyed()) return;
    // The scheduler drops the task if this component is destroyed before it is due. A pointer and
    // a phase fit in the task without a block of its own (a member pointer does not).
    GetScene()->GetScheduler().Delay(Milliseconds(seconds), [this, then] {
        if (IsDestroyed()) return;
        switch (then) {
        case Phase::Move: Move(); break;
        case Phase::Down: MoveDown(); break;
        case Phase::Up: MoveUp(); break;
        }
    }, this);
}

void LoopMover::Move() { After(Time * 0.5, Phase::Down); }

void LoopMover::MoveDown() {
    MoveTo(MoveDownPosition);
    After(Time, Phase::Up);
}

void LoopMover::MoveUp() {
    MoveTo(MoveUpPosition);
    After(Time, Phase::Move);
}

void LoopMover::MoveTo(engine::Vec2 stop) {
    engine::Tweens::Of(*GetScene()).MoveLocal(Owner(), {stop.x, stop.y, 0}, Time).SetUpdate(_updateType);
}

}  // namespace tagalong
