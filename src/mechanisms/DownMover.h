#pragma once
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/tween/UpdateMode.h"

namespace engine {
class SoundClip;
}

namespace tagalong {

// A part that moves once to MoveToPosition (local) when told to. Every call starts a new move.
class DownMover : public engine::Component {
public:
    engine::Vec2 MoveToPosition;
    float Time = 2;   // seconds
    const engine::SoundClip* StartSound = nullptr;   // when it is set moving

    void Move();

    void ReadFields(engine::Fields& fields) override;

private:
    engine::TweenUpdate _updateType = engine::TweenUpdate::PhysicsStep;
};

}  // namespace tagalong
