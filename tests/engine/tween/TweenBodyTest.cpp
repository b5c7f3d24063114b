// Tweens of objects with a body move them by the body, through the physics step.
#include <gtest/gtest.h>

#include "../physics/PhysicsTestScene.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

class TweenBodyTest : public ::testing::Test, protected physics_test::PhysicsTestScene {
protected:
    Tweens tweens = Tweens::Of(scene);
    void SetUp() override { tweens.SetDefaultUpdate(TweenUpdate::PhysicsStep); }
};

// The tween runs before the world step, so each step carries the body to the tween's value for
// that step: no step of lag, and no teleport.
TEST_F(TweenBodyTest, AKinematicBodyIsCarriedByTheStepToTheTweensValue) {
    Rigidbody2D& platform = BoxBody("Platform", {0, 0}, {2, 0.5f}, BodyType::Kinematic);
    tweens.Move(platform.Owner(), {1, 0, 0}, 1).SetEase(Ease::Linear);
    Step(25);
    EXPECT_NEAR(platform.Owner().Position().x, 0.5f, 1e-4);
    EXPECT_NEAR(platform.Position().x, 0.5f, 1e-4);
    Step(25);
    EXPECT_NEAR(platform.Owner().Position().x, 1, 1e-4);
}

// Moved by velocity, a dynamic body is stopped by the wall in its way; a written transform would
// put it through the wall.
TEST_F(TweenBodyTest, ADynamicBodyIsStoppedByWhatItMeets) {
    StaticBox("Wall", {3, 0}, {1, 4});
    Rigidbody2D& crate = BoxBody("Crate", {0, 0}, {1, 1});
    crate.gravityScale = 0;
    SceneObject& ghost = Object("Ghost", {0, 0});
    tweens.Move(crate.Owner(), {6, 0, 0}, 1);
    tweens.Move(ghost, {6, 0, 0}, 1);
    Step(60);
    EXPECT_LT(crate.Owner().Position().x, 2.05f);
    EXPECT_GT(crate.Owner().Position().x, 1.5f);
    EXPECT_FLOAT_EQ(ghost.Position().x, 6);
}

TEST_F(TweenBodyTest, ALocalHeightTweenUnderAParentMovesTheBodyInWorldSpace) {
    SceneObject& level = Object("Level", {10, 5});
    Rigidbody2D& lift = BoxBody("Lift", {10, 5}, {2, 0.5f}, BodyType::Kinematic);
    lift.Owner().SetParent(&level);
    lift.Owner().SetLocalPosition({0, 0, 0});
    tweens.MoveY(lift.Owner(), 2, 1).SetEase(Ease::Linear);
    Step(50);
    EXPECT_NEAR(lift.Owner().LocalPosition().y, 2, 1e-4);
    EXPECT_NEAR(lift.Position().y, 7, 1e-4);
    EXPECT_NEAR(lift.Position().x, 10, 1e-4);
}

}  // namespace
