#pragma once
#include "engine/scene/Component.h"
#include "engine/tween/UpdateMode.h"

namespace engine {
class SoundClip;
}

namespace tagalong {

// A part that, Delay seconds after it is told to, moves its local height to MoveYPosition.
class MoveY : public engine::Component {
public:
    float MoveYPosition = 0;   // local y
    float Delay = 0;           // seconds
    float Time = 2;            // seconds of the move
    const engine::SoundClip* StartSound = nullptr;   // when it is set moving

    void Move();

    void ReadFields(engine::Fields& fields) override;

private:
    engine::TweenUpdate _updateType = engine::TweenUpdate::PhysicsStep;
};

}  // namespace tagalong
