#pragma once
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace engine {
class Collider;
class Rigidbody2D;
}  // namespace engine

namespace tagalong {

// A velocity-driven controller with crouching: ground and ceiling are tested with circles
// around two marker objects, and a jump is a force. On its own it only keeps its ground flag.
class CharacterController2D : public engine::Component {
public:
    float m_JumpForce = 400;
    float m_CrouchSpeed = 0.36f;         // factor on the input while crouching
    float m_MovementSmoothing = 0.05f;
    bool m_AirControl = false;
    engine::LayerMask m_WhatIsGround = 0;
    engine::Ref<engine::SceneObject> m_GroundCheck;
    engine::Ref<engine::SceneObject> m_CeilingCheck;
    engine::Ref<engine::Collider> m_CrouchDisableCollider;   // switched off while crouching; may be none

    static constexpr float k_GroundedRadius = 0.2f;
    static constexpr float k_CeilingRadius = 0.2f;

    void Move(float move, bool crouch, bool jump);
    bool IsGrounded() const { return _grounded; }
    bool IsFacingRight() const { return _facingRight; }

    void ReadFields(engine::Fields& fields) override;

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    void Flip();
    engine::Vec2 MarkerPosition(const engine::Ref<engine::SceneObject>& marker) const;

    bool _grounded = false;
    engine::Ref<engine::Rigidbody2D> _rigidbody2D;
    bool _facingRight = true;
    engine::Vec3 _velocity;   // rate state of the velocity smoothing
    std::vector<engine::Collider*> _overlaps;
};

}  // namespace tagalong
