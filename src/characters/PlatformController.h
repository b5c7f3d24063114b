#pragma once
#include <vector>

#include "characters/PlatformControllerSettings.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
class PhysicsWorld;
class Rigidbody2D;
}  // namespace engine

namespace tagalong {

// A movement controller that drives its body through the body's velocity, smoothed. On its own
// it only keeps its ground flag up to date; Move is for whoever steers it.
class PlatformController : public engine::Component {
public:
    const tagalong::PlatformControllerSettings* PlatformControllerSettings = nullptr;

    engine::Vec2 GetVelocity() const { return {_velocity.x, _velocity.y}; }
    void SetVelocityX(float velocity);
    void SetVelocity(engine::Vec2 velocity);
    void Move(float move, bool jump);

    bool IsGrounded() const { return _grounded; }
    void ReadFields(engine::Fields& fields) override;

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void CheckGrounded();
    virtual void ComputeVelocity() {}

    bool _grounded = false;
    engine::Ref<engine::Rigidbody2D> _rigidbody2D;
    engine::Vec3 _velocity;   // also the smoother's rate state
    bool _inJump = false;

private:
    const tagalong::PlatformControllerSettings& Settings() const;
    std::vector<engine::Collider*> _overlaps;
};

}  // namespace tagalong
