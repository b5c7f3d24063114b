#pragma once
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {
class SoundClip;
}

namespace tagalong {

// A part that moves to MoveToPosition and turns to MoveToRotation at once, in the tweens' default
// update mode. Only the angle around the view axis (z) turns a side-view object; angles around x
// or y are refused when the part is read.
class MoveToAndRotate : public engine::Component {
public:
    engine::Vec2 MoveToPosition;   // local
    engine::Vec3 MoveToRotation;   // local Euler angles, degrees
    float Time = 2;                // seconds of the move and of the turn
    const engine::SoundClip* StartSound = nullptr;   // when it is set moving

    void MoveAndRotate();

    void ReadFields(engine::Fields& fields) override;
};

}  // namespace tagalong
