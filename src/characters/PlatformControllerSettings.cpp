/*
 * Loads the movement tuning from an asset's fields, with a permitted range for each numeric value.
 */
#include "characters/PlatformControllerSettings.h"

#include "engine/math/Limits.h"

namespace tagalong {

void PlatformControllerSettings::ReadFields(engine::Fields& fields) {
    // The kinematic controller multiplies the world's gravity by this; PlatformController takes it
    // as the downward acceleration itself.
    fields.Read("Gravity", Gravity, engine::limits::GRAVITY_SCALE);
    fields.Read("RunSpeed", RunSpeed, engine::limits::SPEED);
    fields.Read("JumpForce", JumpForce, engine::limits::FORCE);
    fields.Read("MovementSmoothing", MovementSmoothing, engine::limits::SECONDS);
    fields.Read("AirControl", AirControl);
    fields.ReadLayerMask("WhatIsGround", WhatIsGround);
    fields.Read("GroundCheckPosition", GroundCheckPosition, engine::limits::OFFSET);
    fields.Read("GroundedRadius", GroundedRadius, engine::limits::SIZE);
}

}  // namespace tagalong
