#include "characters/PlatformControllerSettings.h"

namespace tagalong {

void PlatformControllerSettings::ReadFields(engine::Fields& fields) {
    fields.Read("Gravity", Gravity);
    fields.Read("RunSpeed", RunSpeed);
    fields.Read("JumpForce", JumpForce);
    fields.Read("MovementSmoothing", MovementSmoothing);
    fields.Read("AirControl", AirControl);
    fields.ReadLayerMask("WhatIsGround", WhatIsGround);
    fields.Read("GroundCheckPosition", GroundCheckPosition);
    fields.Read("GroundedRadius", GroundedRadius);
}

}  // namespace tagalong
