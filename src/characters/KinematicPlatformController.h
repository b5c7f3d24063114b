#pragma once
#include <vector>

#include "characters/PlatformControllerSettings.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
class PhysicsWorld;
class Rigidbody2D;
}  // namespace engine

namespace tagalong {

// The movement core of every character. Each physics step it tests for ground and ceiling with
// two overlap boxes, then lets ComputeVelocity call Move. The velocity is the controller's own;
// the body is only ever moved to positions, riding on the body of whatever it stands on, so a
// moving platform carries it.
class KinematicPlatformController : public engine::Component {
public:
    const tagalong::PlatformControllerSettings* PlatformControllerSettings = nullptr;

    engine::Vec2 GetVelocity() const { return {_velocity.x, _velocity.y}; }
    // Carrying: ignored while jumping or airborne, so a rider's own jump is never overwritten.
    void SetVelocity(engine::Vec2 velocity);
    // The jump is taken on the ground, or anywhere with `airborne`; true when it was taken.
    bool Move(float move, bool jump, bool airborne = false);

    bool IsGrounded() const { return _grounded; }
    // Whether `rider`, its ground box on this controller's trigger area, stands on it. Here
    // anywhere on the area; a character narrows it to its head.
    virtual bool Holds(const KinematicPlatformController& rider) const;
    bool IsTouchingCeiling() const { return _touchingCeiling; }
    const tagalong::PlatformControllerSettings& Settings() const;
    // The controller of the object `collider` is on, none if it has none: kept by each collider.
    static const KinematicPlatformController* Of(const engine::Collider& collider);

    void ReadFields(engine::Fields& fields) override;

protected:
    void OnCreate() override;
    void OnTeardown() override;
    void OnPhysicsStep() override;
    void CheckGrounded();
    virtual void ComputeVelocity() {}

    engine::PhysicsWorld* World() const;
    bool IsOwnCollider(const engine::Collider& collider) const;
    // What the feet rest on, from the ground box's overlaps: the highest flat top among what
    // grounds the body (unknown when any of it has no flat top), and the body of that support,
    // which carries it.
    void FindSupport();

    bool _grounded = false;
    bool _touchingCeiling = false;
    engine::Ref<engine::Rigidbody2D> _rigidbody2D;
    engine::Vec3 _velocity;
    bool _inJump = false;

private:
    mutable engine::PhysicsWorld* _world = nullptr;
    engine::Ref<engine::Rigidbody2D> _carrier;  // the body under the feet at the latest ground test
    float _supportTop = 0;
    bool _hasSupportTop = false;
};

}  // namespace tagalong
