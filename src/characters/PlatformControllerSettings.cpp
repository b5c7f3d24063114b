#include "characters/PlatformControllerSettings.h"

#include "engine/math/Limits.h"

namespace tagalong {

namespace {
constexpr engine::Range JUMP_GRACE{0, 0.5};   // longer is no grace but a jump from mid-air or long after the press
}  // namespace

void PlatformControllerSettings::ReadFields(engine::Fields& fields) {
    fields.Read("Gravity", Gravity, engine::limits::GRAVITY_SCALE);
    fields.Read("RunSpeed", RunSpeed, engine::limits::SPEED);
    fields.Read("JumpForce", JumpForce, engine::limits::FORCE);
    fields.Read("JumpBufferTime", JumpBufferTime, JUMP_GRACE);
    fields.Read("CoyoteTime", CoyoteTime, JUMP_GRACE);
    fields.Read("JumpCutFactor", JumpCutFactor, engine::limits::SHARE);
    fields.Read("MovementSmoothing", MovementSmoothing, engine::limits::SECONDS);
    fields.Read("AirControl", AirControl);
    fields.ReadLayerMask("WhatIsGround", WhatIsGround);
    fields.Read("GroundCheckPosition", GroundCheckPosition, engine::limits::OFFSET);
    fields.Read("GroundedRadius", GroundedRadius, engine::limits::SIZE);
}

}  // namespace tagalong
