/*
 * Drives three movement controllers in a small physics world and checks grounding, speed and
 * crouching. Each test lays a block as ground, drops or places a unit box on it, adds the
 * controller under test and advances the world in fixed steps. The layer given to the box matters,
 * because the ground and ceiling checks select colliders by layer mask.
 */
#include <gtest/gtest.h>

#include "CharacterTestWorld.h"
#include "characters/CharacterController2D.h"
#include "characters/PlatformController.h"
#include "characters/PlatformControllerNoJump.h"
#include "engine/physics/Collider.h"

using namespace tagalong;
using tagalong::testing::CharacterTestWorld;

namespace {

// Makes a 1 x 1 box centred on position, so its lower edge is at position.y - 0.5. Rotation is
// fixed to keep that edge level on slopes and in collisions.
engine::SceneObject& AddBox(CharacterTestWorld& world, engine::Vec2 position, engine::BodyType type, float gravityScale,
                            int layer) {
    engine::SceneObject& object = world.scene.CreateObject("Box");
    object.SetLayer(layer);
    object.SetPosition({position.x, position.y, 0});
    auto& body = object.AddComponent<engine::Rigidbody2D>();
    body.bodyType = type;
    body.fixedRotation = true;
    body.gravityScale = gravityScale;
    object.AddComponent<engine::BoxCollider2D>().size = {1, 1};
    return object;
}

// The body is kinematic with no gravity scale, so the physics engine does not pull it down: the
// fall has to come from the controller. The floor's top is at y = 0, which makes the box's lower
// edge, Position().y - 0.5, the gap that is measured.
TEST(PlatformControllerNoJump, FallsAndRestsOneSkinAboveTheFloor) {
    CharacterTestWorld world;
    world.AddBlock({0, -0.5f}, {20, 1});
    engine::SceneObject& box = AddBox(world, {0, 2}, engine::BodyType::Kinematic, 0, world.groundLayer);
    auto& controller = box.AddComponent<PlatformControllerNoJump>();
    world.Steps(100);
    EXPECT_TRUE(controller.IsGrounded());
    EXPECT_NEAR(box.Position().y - 0.5f, 0.01f, 0.002f);
    EXPECT_NEAR(controller.Velocity().y, 0, 1e-4f);   // the projection on the floor's normal clears it
    const float resting = box.Position().y;
    world.Steps(50);
    EXPECT_FLOAT_EQ(box.Position().y, resting);
}

TEST(PlatformControllerNoJump, OnlySlopesWithNormalAboveTheLimitAreGround) {
    struct Case {
        float slopeDegrees;
        bool ground;
    };
    // cos 30 = 0.87 and cos 45 = 0.71 are ground; cos 50 = 0.64 is not.
    for (Case c : {Case{30, true}, Case{45, true}, Case{50, false}}) {
        SCOPED_TRACE(c.slopeDegrees);
        CharacterTestWorld world;
        world.AddBlock({0, -2}, {8, 4}, world.groundLayer, c.slopeDegrees);
        engine::SceneObject& box = AddBox(world, {0, 2.5f}, engine::BodyType::Kinematic, 0, world.groundLayer);
        auto& controller = box.AddComponent<PlatformControllerNoJump>();
        world.Steps(60);
        const float settled = box.Position().y;
        EXPECT_LT(settled, 2.4f);   // it reached the slope
        // Counting over 20 steps catches a grounded state that flickers: ground must give 20 out
        // of 20, a slope that is too steep 0 out of 20.
        int groundedSteps = 0;
        for (int i = 0; i < 20; ++i) {
            world.Steps(1);
            groundedSteps += controller.IsGrounded();
        }
        EXPECT_EQ(groundedSteps, c.ground ? 20 : 0);
    }
}

// Asks for full speed to the right whenever the controller computes its velocity, in place of
// player input.
struct RunningPlatformController : PlatformController {
    void ComputeVelocity() override { Move(1, false); }
};

TEST(PlatformController, SmoothsTheBodyUpToRunningSpeedWithoutOvershoot) {
    CharacterTestWorld world;
    world.AddBlock({0, -0.5f}, {100, 1});
    world.movement.RunSpeed = 0.5f;   // 5 units per second
    world.movement.WhatIsGround = engine::Layers::Mask(world.groundLayer);
    engine::SceneObject& box = AddBox(world, {0, 0.5f}, engine::BodyType::Dynamic, 1, world.charactersLayer);
    auto& controller = box.AddComponent<RunningPlatformController>();
    controller.PlatformControllerSettings = &world.movement;
    auto* body = box.GetComponent<engine::Rigidbody2D>();

    float previous = 0;
    for (int i = 0; i < 50; ++i) {
        world.Steps(1);
        ASSERT_TRUE(controller.IsGrounded());
        const float speed = body->Velocity().x;
        // Smoothing may approach the target speed but not fall back or pass it; 1e-3 allows for
        // rounding.
        EXPECT_GE(speed, previous - 1e-3f) << "step " << i;
        EXPECT_LE(speed, 5 + 1e-3f) << "step " << i;
        previous = speed;
    }
    // After 50 steps the box must have at least 90% of the 5 units per second, so a body that
    // barely moves cannot pass.
    EXPECT_GT(previous, 4.5f);
}

TEST(CharacterController2D, OwnColliderOnAGroundLayerUnderTheCeilingCircleMakesItCrouch) {
    CharacterTestWorld world;
    world.AddBlock({0, -0.5f}, {100, 1});
    engine::SceneObject& box = AddBox(world, {0, 0.5f}, engine::BodyType::Dynamic, 1, world.groundLayer);
    auto& standing = box.AddComponent<engine::BoxCollider2D>();
    standing.size = {1, 1};
    // This second box spans local y 0.5 to 1.5, directly on top of the first one, which spans -0.5
    // to 0.5.
    standing.offset = {0, 1};
    engine::SceneObject& feet = world.scene.CreateObject("GroundCheck", &box);
    feet.SetLocalPosition({0, -0.5f, 0});
    engine::SceneObject& head = world.scene.CreateObject("CeilingCheck", &box);
    // The point at 0.3 lies inside the first box, which is on the ground layer too. The overlap
    // therefore remains after the standing collider is switched off, and the crouch holds.
    head.SetLocalPosition({0, 0.3f, 0});
    auto& controller = box.AddComponent<CharacterController2D>();
    controller.m_WhatIsGround = engine::Layers::Mask(world.groundLayer);
    controller.m_GroundCheck = &feet;
    controller.m_CeilingCheck = &head;
    controller.m_CrouchDisableCollider = &standing;
    auto* body = box.GetComponent<engine::Rigidbody2D>();

    for (int i = 0; i < 60; ++i) {
        // Both flags are false, so neither a crouch nor a jump is requested; the crouch checked
        // below results from the overlap at the ceiling check.
        controller.Move(1, false, false);
        world.Steps(1);
    }
    EXPECT_TRUE(controller.IsGrounded());
    EXPECT_FALSE(standing.Enabled());
    EXPECT_NEAR(body->Velocity().x, 10 * controller.m_CrouchSpeed, 0.2f);
    EXPECT_TRUE(controller.IsFacingRight());
}

}  // namespace
