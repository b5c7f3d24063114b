#pragma once
#include <array>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

namespace engine {
class Rigidbody2D;
}

namespace tagalong {

// Falls under gravity and settles on what it lands on by casting its shapes before each move,
// keeping a thin skin between itself and the surface. It never moves sideways by itself.
class PlatformControllerNoJump : public engine::Component {
public:
    float minGroundNormalY = 0.65f;    // a contact whose normal has a larger y is ground
    float gravityModifier = 1;
    engine::Vec2 targetVelocity;       // desired horizontal speed, reset every frame

    bool IsGrounded() const { return _grounded; }
    engine::Vec2 Velocity() const { return velocity; }
    void ReadFields(engine::Fields& fields) override;

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    virtual void ComputeVelocity() {}

    bool _grounded = false;
    engine::Vec2 groundNormal;
    engine::Ref<engine::Rigidbody2D> rb2d;
    engine::Vec2 velocity;
    engine::ContactFilter contactFilter;
    std::array<engine::CastHit, 1> hitBuffer;
    std::vector<engine::CastHit> hitBufferList;

    static constexpr float minMoveDistance = 0.001f;   // shorter moves skip the cast
    static constexpr float shellRadius = 0.01f;        // skin kept between the body and what it hits

private:
    void Movement(engine::Vec2 move, bool vertical);
};

}  // namespace tagalong
