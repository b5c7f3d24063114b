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

    engine::Vec2 GetVelocity() const { return {m_velocity.x, m_velocity.y}; }
    void SetVelocityX(float velocity);
    void SetVelocity(engine::Vec2 velocity);
    void Move(float move, bool jump);

    bool IsGrounded() const { return m_Grounded; }
    void ReadFields(engine::Fields& fields) override;

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void CheckGrounded();
    virtual void ComputeVelocity() {}

    bool m_Grounded = false;
    engine::Ref<engine::Rigidbody2D> m_Rigidbody2D;
    engine::Vec3 m_velocity;   // also the smoother's rate state
    bool _inJump = false;

private:
    const tagalong::PlatformControllerSettings& Settings() const;
    std::vector<engine::Collider*> _overlaps;
};

}  // namespace tagalong
