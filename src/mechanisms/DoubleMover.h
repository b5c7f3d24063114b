#pragma once
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "engine/tween/UpdateMode.h"

namespace engine {
class SoundClip;
}

namespace tagalong {

// A platform between two stops: each accepted Toogle sends it to the other one. While a move is
// under way (Time seconds) further calls are ignored, so a crowd stepping on its switch moves it once.
class DoubleMover : public engine::Component {
public:
    engine::Vec2 MoveUpPosition;     // local positions of the stops
    engine::Vec2 MoveDownPosition;
    float Time = 2;                  // seconds of one move, and of the busy window
    const engine::SoundClip* StartSound = nullptr;   // when it is set moving

    void Toogle();

    bool IsTop() const { return _isTop; }
    bool InMove() const { return _inMove; }
    void ReadFields(engine::Fields& fields) override;

private:
    void MoveDown();
    void MoveUp();
    void MoveTo(engine::Vec2 stop);
    engine::Routine BusyWindow();

    bool _isTop = false;
    bool _inMove = false;
    engine::TweenUpdate _updateType = engine::TweenUpdate::PhysicsStep;
};

}  // namespace tagalong
