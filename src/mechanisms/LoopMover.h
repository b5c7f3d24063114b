#pragma once
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/tween/UpdateMode.h"

namespace engine {
class SoundClip;
}

namespace tagalong {

// A platform that, once started, goes down and up between two stops for as long as it exists:
// Time / 2 at rest at the upper stop, Time down, Time up, and again. Only the first StartMove counts.
class LoopMover : public engine::Component {
public:
    engine::Vec2 MoveUpPosition;     // local positions of the stops
    engine::Vec2 MoveDownPosition;
    float Time = 2;                  // seconds of one move; the cycle's unit
    const engine::SoundClip* StartSound = nullptr;   // when it is set moving

    void StartMove();

    bool IsStarted() const { return _isStarted; }
    void ReadFields(engine::Fields& fields) override;

private:
    // One cycle of waits on the clock, each ending in a move; the last wait starts the next cycle.
    void Move();
    void MoveDown();
    void MoveUp();
    void MoveTo(engine::Vec2 stop);
    // Runs `then` after `seconds`, unless this component has been destroyed by then.
    enum class Phase : unsigned char { Move, Down, Up };
    void After(double seconds, Phase then);
    double Milliseconds(double seconds) const;

    engine::TweenUpdate _updateType = engine::TweenUpdate::PhysicsStep;
    bool _isStarted = false;
};

}  // namespace tagalong
