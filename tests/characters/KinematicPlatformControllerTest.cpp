#include <gtest/gtest.h>

#include "CharacterTestWorld.h"
#include "characters/KinematicPlatformController.h"
#include "engine/physics/Collider.h"

using namespace tagalong;
using tagalong::testing::CharacterTestWorld;

namespace {

// Drives the movement core directly: one Move per physics step with a fixed input.
struct Mover : KinematicPlatformController {
    float move = 0;
    bool jump = false;
    void ComputeVelocity() override { Move(move, jump); }
    using KinematicPlatformController::CheckGrounded;
};

constexpr float DT = 0.02f;
constexpr float G = 9.81f;

struct MovementTest : ::testing::Test {
    CharacterTestWorld world;
    Mover& AddMover(engine::Vec2 position) {
        engine::SceneObject& object = world.AddCharacterBody("Mover", position);
        Mover& mover = object.AddComponent<Mover>();
        mover.PlatformControllerSettings = &world.movement;
        return mover;
    }
    float Y(const Mover& m) const { return m.Owner().Position().y; }
};

TEST_F(MovementTest, FallingBodyLandsAndStandsOnGround) {
    world.AddBlock({0, -0.5f}, {20, 1});
    Mover& mover = AddMover({0, 3});
    world.Steps(150);
    ASSERT_TRUE(mover.IsGrounded());
    const float resting = Y(mover);
    EXPECT_NEAR(resting, 0.5f, 0.05f);
    world.Steps(50);
    EXPECT_TRUE(mover.IsGrounded());
    EXPECT_FLOAT_EQ(mover.GetVelocity().y, 0);
    EXPECT_NEAR(Y(mover), resting, 1e-3f);
}

TEST_F(MovementTest, OwnCollidersNeverGroundTheBody) {
    // The ground box sits inside the body's own solid shape and trigger area, on ground layers.
    world.movement.GroundCheckPosition = {0, 0, 0};
    Mover& mover = AddMover({0, 5});
    mover.Owner().FindChild("Body")->SetLayer(world.groundLayer);
    world.Steps(10);
    EXPECT_FALSE(mover.IsGrounded());
    EXPECT_LT(mover.GetVelocity().y, 0);
    EXPECT_LT(Y(mover), 5);
}

TEST_F(MovementTest, WithNoGroundLayersNothingIsGroundAndTheFallNeverStops) {
    world.movement.WhatIsGround = 0;
    world.movement.Gravity = 1;
    world.AddBlock({0, -0.5f}, {20, 1});
    Mover& mover = AddMover({0, 0.6f});
    world.Steps(200);
    EXPECT_FALSE(mover.IsGrounded());
    // The body lies on the floor, yet its own fall speed keeps growing without limit.
    EXPECT_NEAR(mover.GetVelocity().y, -G * DT * 200, 1e-2f);
}

TEST_F(MovementTest, CeilingPullsARisingBodyDownTwiceAsHard) {
    world.AddBlock({0, -0.5f}, {20, 1});
    world.AddBlock({0, 1.5f}, {20, 1});   // its underside touches the head of a standing body
    Mover& mover = AddMover({0, 0.5f});
    world.Steps(5);
    ASSERT_TRUE(mover.IsGrounded());
    ASSERT_TRUE(mover.IsTouchingCeiling());

    // Grounded under a ceiling: the step ends moving down at one step of gravity.
    EXPECT_NEAR(mover.GetVelocity().y, -world.movement.Gravity * G * DT, 1e-4f);

    mover.jump = true;
    world.Steps(1);
    mover.jump = false;
    ASSERT_FLOAT_EQ(mover.GetVelocity().y, world.movement.JumpForce);
    world.Steps(1);
    ASSERT_TRUE(mover.IsTouchingCeiling());
    EXPECT_NEAR(mover.GetVelocity().y, world.movement.JumpForce - 2 * world.movement.Gravity * G * DT, 1e-4f);
}

TEST_F(MovementTest, JumpSpeedMovesTheBodyFromTheNextStepOn) {
    world.AddBlock({0, -0.5f}, {20, 1});
    Mover& mover = AddMover({0, 0.5f});
    world.Steps(20);
    ASSERT_TRUE(mover.IsGrounded());
    const float before = Y(mover);

    mover.jump = true;
    world.Steps(1);
    mover.jump = false;
    EXPECT_FALSE(mover.IsGrounded());
    EXPECT_FLOAT_EQ(mover.GetVelocity().y, world.movement.JumpForce);
    EXPECT_NEAR(Y(mover), before, 1e-3f);

    world.Steps(1);
    const float expected = (world.movement.JumpForce - world.movement.Gravity * G * DT) * DT;
    EXPECT_NEAR(Y(mover) - before, expected, 1e-3f);
}

TEST_F(MovementTest, JumpRequestedInTheAirDoesNothing) {
    Mover& mover = AddMover({0, 5});
    mover.jump = true;
    world.Steps(3);
    EXPECT_LT(mover.GetVelocity().y, 0);
}

TEST_F(MovementTest, SetVelocityIsIgnoredWhileJumpingOrAirborne) {
    struct Case {
        const char* name;
        bool onGround;
        bool jumpInLatestMove;
        bool applied;
    };
    const Case cases[] = {
        {"grounded and not jumping", true, false, true},
        {"grounded but jump requested", true, true, false},
        {"airborne", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterTestWorld local;
        if (c.onGround) local.AddBlock({0, -0.5f}, {20, 1});
        Mover& mover = local.AddCharacterBody("Mover", {0, c.onGround ? 0.5f : 5.f}).AddComponent<Mover>();
        mover.PlatformControllerSettings = &local.movement;
        local.Steps(10);
        // A jump requested in the latest Move blocks SetVelocity, whether or not it took off.
        mover.jump = c.jumpInLatestMove;
        local.Steps(1);
        mover.CheckGrounded();   // the body has not left the floor yet
        ASSERT_EQ(mover.IsGrounded(), c.onGround);
        const engine::Vec2 before = mover.GetVelocity();
        mover.SetVelocity({3, 4});
        const engine::Vec2 after = mover.GetVelocity();
        if (c.applied) EXPECT_EQ(after, (engine::Vec2{3, 4}));
        else EXPECT_EQ(after, before);
    }
}

TEST_F(MovementTest, GroundedRadiusIsTheFullSizeOfTheBox) {
    // Ground top at y = 0; a 0.2 x 0.2 box reaches 0.1 below its centre.
    world.movement.GroundedRadius = {0.2f, 0.2f};
    world.movement.GroundCheckPosition = {0, 0, 0};
    world.AddBlock({0, -0.5f}, {20, 1});
    struct Case {
        float centerY;
        bool grounded;
    };
    for (Case c : {Case{0.05f, true}, Case{0.15f, false}, Case{0.3f, false}}) {
        SCOPED_TRACE(c.centerY);
        engine::SceneObject& probe = world.scene.CreateObject("Probe");
        probe.SetPosition({0, c.centerY, 0});
        Mover& mover = probe.AddComponent<Mover>();
        mover.PlatformControllerSettings = &world.movement;
        mover.CheckGrounded();
        EXPECT_EQ(mover.IsGrounded(), c.grounded);
    }
}

// One body resting on another: by rule a on the lower body's solid shape, by rule b on its
// trigger area while it stands itself.
TEST_F(MovementTest, BodyStandsOnAnotherBySolidShapeOrByTriggerAreaOfAGroundedOne) {
    struct Case {
        const char* name;
        bool lowerIsTrigger;
        bool lowerOnGround;
        bool upperGrounded;
    };
    const Case cases[] = {
        {"rule a: solid shape, lower grounded", false, true, true},
        {"rule a: solid shape, lower airborne", false, false, true},
        {"rule b: trigger area, lower grounded", true, true, true},
        {"rule b: trigger area, lower airborne", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterTestWorld local;
        engine::SceneObject& floor = local.AddBlock({0, -0.5f}, {20, 1});
        if (!c.lowerOnGround) floor.SetActive(false);
        // The lower body has only one shape on a ground layer, solid or trigger.
        engine::SceneObject& lowerObject = local.scene.CreateObject("Lower");
        lowerObject.SetLayer(local.charactersLayer);
        lowerObject.SetPosition({0, 0.5f, 0});
        auto& area = lowerObject.AddComponent<engine::BoxCollider2D>();
        area.size = {0.6f, 1};
        area.isTrigger = c.lowerIsTrigger;
        Mover& lower = lowerObject.AddComponent<Mover>();
        lower.PlatformControllerSettings = &local.movement;

        Mover& upper = local.AddCharacterBody("Upper", {0, 1.52f}).AddComponent<Mover>();
        upper.PlatformControllerSettings = &local.movement;
        local.Steps(1);
        EXPECT_EQ(lower.IsGrounded(), c.lowerOnGround);
        EXPECT_EQ(upper.IsGrounded(), c.upperGrounded);
    }
}

}  // namespace
