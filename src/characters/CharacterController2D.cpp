/*
 * Steers a rigid body by smoothing its velocity toward the input, and jumps by adding a force.
 * Each physics step works out the ground flag anew from a circle at the ground marker, and Move
 * reads that flag to decide whether steering and jumping are allowed. The smoothing rate is kept
 * in a field between calls, so Move depends on the calls before it.
 */
#include "characters/CharacterController2D.h"

#include "characters/SmoothDamp.h"
#include "engine/math/Limits.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"

namespace tagalong {

void CharacterController2D::ReadFields(engine::Fields& fields) {
    fields.Read("m_JumpForce", m_JumpForce, engine::limits::FORCE);
    fields.Read("m_CrouchSpeed", m_CrouchSpeed, engine::limits::SHARE);
    fields.Read("m_MovementSmoothing", m_MovementSmoothing, engine::limits::SECONDS);
    fields.Read("m_AirControl", m_AirControl);
    fields.ReadLayerMask("m_WhatIsGround", m_WhatIsGround);
    fields.Read("m_GroundCheck", m_GroundCheck);
    fields.Read("m_CeilingCheck", m_CeilingCheck);
    fields.Read("m_CrouchDisableCollider", m_CrouchDisableCollider);
}

void CharacterController2D::OnCreate() { _rigidbody2D = GetComponent<engine::Rigidbody2D>(); }

// A missing marker falls back to the object's own position rather than failing.
engine::Vec2 CharacterController2D::MarkerPosition(const engine::Ref<engine::SceneObject>& marker) const {
    const engine::SceneObject* object = marker.Get();
    return (object ? *object : Owner()).Position().xy();
}

void CharacterController2D::OnPhysicsStep() {
    // Starts false on each step, so leaving the ground clears it; without a world the character
    // counts as airborne.
    _grounded = false;
    engine::PhysicsWorld* world = engine::PhysicsWorld::Of(*this);
    if (!world) return;
    world->OverlapCircle(MarkerPosition(m_GroundCheck), k_GroundedRadius, m_WhatIsGround, _overlaps);
    // The object's own colliders may lie inside the circle and must not count as ground.
    for (engine::Collider* collider : _overlaps)
        if (&collider->Owner() != &Owner()) _grounded = true;
}

void CharacterController2D::Move(float move, bool crouch, bool jump) {
    engine::PhysicsWorld* world = engine::PhysicsWorld::Of(*this);
    if (!crouch && world) {
        // Anything on a ground layer over the head keeps the character crouched.
        world->OverlapCircle(MarkerPosition(m_CeilingCheck), k_CeilingRadius, m_WhatIsGround, _overlaps);
        if (!_overlaps.empty()) crouch = true;
    }
    engine::Rigidbody2D* body = _rigidbody2D.Get();
    // In the air without air control this whole block is skipped: velocity, facing and the crouch
    // collider stay as they were.
    if (_grounded || m_AirControl) {
        if (engine::Collider* collider = m_CrouchDisableCollider.Get()) collider->SetEnabled(!crouch);
        if (crouch) move *= m_CrouchSpeed;
        if (body) {
            const engine::Vec2 current = body->Velocity();
            // Crouching with input 0.5 and factor 0.36 gives 0.18, so the horizontal target is
            // 1.8. The vertical target is the current speed, so steering does not work against a
            // fall or a jump.
            const engine::Vec3 target{move * 10, current.y, 0};
            const float dt = static_cast<float>(engine::Scene::PHYSICS_STEP);
            body->SetVelocity(SmoothDamp(engine::Vec3(current), target, _velocity, m_MovementSmoothing, dt).xy());
        }
        if ((move > 0 && !_facingRight) || (move < 0 && _facingRight)) Flip();
    }
    if (_grounded && jump) {
        // Cleared at once, so a second Move before the next physics step cannot add the force
        // again.
        _grounded = false;
        if (body) body->AddForce({0, m_JumpForce});
    }
}

// Only the flag changes; nothing drawn is mirrored here.
void CharacterController2D::Flip() { _facingRight = !_facingRight; }

}  // namespace tagalong
