/*
 * Steers a body by setting its velocity, eased toward a target by SmoothDamp. Each physics step
 * refreshes the ground flag before ComputeVelocity runs, since Move depends on that flag for both
 * steering and jumping. _velocity is not the body's speed but the smoother's rate, so gravity,
 * jumps and the setters act on the body only through the next smoothing.
 */
#include "characters/PlatformController.h"

#include "characters/GroundTest.h"
#include "characters/SmoothDamp.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"

namespace tagalong {

const tagalong::PlatformControllerSettings& PlatformController::Settings() const {
    return engine::OrNewAsset(PlatformControllerSettings);
}

void PlatformController::ReadFields(engine::Fields& fields) {
    fields.Read("PlatformControllerSettings", PlatformControllerSettings);
    if (!PlatformControllerSettings) fields.Fail("PlatformControllerSettings", "a movement settings asset is required");
}

void PlatformController::OnCreate() { _rigidbody2D = GetComponent<engine::Rigidbody2D>(); }

void PlatformController::OnPhysicsStep() {
    CheckGrounded();
    ComputeVelocity();
}

void PlatformController::CheckGrounded() {
    _grounded = false;
    engine::PhysicsWorld* world = engine::PhysicsWorld::Of(*this);
    if (!world) return;
    const PlatformController& self = *this;
    _grounded = TestGround(self, *world, Settings(), _overlaps,
                            [this](const engine::Collider& c) { return &c.Owner() == &Owner(); },
                            [](const PlatformController&) { return true; });
}

// Refused only while the latest Move asked for a jump; unlike the kinematic controller, it is
// accepted in the air.
void PlatformController::SetVelocityX(float velocity) {
    if (!_inJump) _velocity.x = velocity;
}

void PlatformController::SetVelocity(engine::Vec2 velocity) {
    if (!_inJump) _velocity = {velocity.x, velocity.y, 0};
}

void PlatformController::Move(float move, bool jump) {
    _inJump = jump;
    const auto& settings = Settings();
    const float dt = static_cast<float>(engine::Scene::PHYSICS_STEP);
    _velocity.y -= settings.Gravity * dt;   // here Gravity is the acceleration itself
    engine::Rigidbody2D* body = _rigidbody2D.Get();
    // In the air without AirControl the body's velocity is left as it is.
    if (body && (_grounded || settings.AirControl)) {
        const engine::Vec2 current = body->Velocity();
        // The target's y equals the current y, so the smoother has no vertical gap to close and
        // only the rate changes the vertical speed. With RunSpeed 40 and move 0.01 the horizontal
        // target is 4.
        const engine::Vec3 target{settings.RunSpeed * move * 10, current.y, 0};
        const engine::Vec3 smoothed =
            SmoothDamp(engine::Vec3(current), target, _velocity, settings.MovementSmoothing, dt);
        body->SetVelocity(smoothed.xy());
    }
    if (_grounded && jump) {
        _grounded = false;
        _velocity.y = settings.JumpForce;   // enters through the smoother's rate state
    }
}

}  // namespace tagalong
