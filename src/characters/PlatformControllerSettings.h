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
    float MovementSmoothing = 0.05f;     // only the velocity-smoothing controllers read these two
    bool AirControl = false;
    engine::LayerMask WhatIsGround = 0;  // no layers: nothing is ground
    engine::Vec3 GroundCheckPosition;    // ground box centre; the ceiling box sits at the opposite offset
    engine::Vec2 GroundedRadius{0.2f, 0.2f};   // full size of both boxes, despite the name

    void ReadFields(engine::Fields& fields) override;
};

}  // namespace tagalong
