#pragma once
#include "engine/math/Vec.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Layers.h"

namespace tagalong {

// Movement tuning shared by many characters. The member initialisers are a new asset's values.
class PlatformControllerSettings : public engine::Asset {
public:
    float Gravity = 1;                   // multiplier on the world's vertical gravity
    float RunSpeed = 40;                 // horizontal speed is RunSpeed x move x 10
    float JumpForce = 400;               // vertical speed, units per second, at the start of a jump
    // The player's forgiving jumps (bots read none of the three); times are rounded to physics steps.
    float JumpBufferTime = 0;            // a press this long before landing jumps on landing
    float CoyoteTime = 0;                // a press this long after walking off a ledge still jumps
    float JumpCutFactor = 1;             // letting go while rising caps the rise at this share of JumpForce
    float MovementSmoothing = 0.05f;     // only the velocity-smoothing controllers read these two
    bool AirControl = false;
    engine::LayerMask WhatIsGround = 0;  // no layers: nothing is ground
    engine::Vec3 GroundCheckPosition;    // ground box centre; the ceiling box sits at the opposite offset
    engine::Vec2 GroundedRadius{0.2f, 0.2f};   // full size of both boxes, despite the name

    void ReadFields(engine::Fields& fields) override;
};

}  // namespace tagalong
