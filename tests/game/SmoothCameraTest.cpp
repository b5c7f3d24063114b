/*
 * Checks the per-step rule by which SmoothCamera and SmoothFollower close in on a target, first as
 * exact numbers for one step, then as the place where they come to rest. Each test adds a follower
 * to the fixture's scene, gives it a target and advances physics steps by hand. The numbers fit a
 * step of 0.02 s: the planar gap times sens times the step, plus the offset, is blended in by a
 * quarter.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/SmoothCamera.h"
#include "game/SmoothFollower.h"

using namespace tagalong;

namespace {

// A camera and its target in a scene with no physics world: the followers move on the scene's
// physics steps whatever the world holds.
class SmoothCameraTest : public ::testing::Test {
protected:
    // ResetForTests is static, so what it clears outlives a single camera; resetting before and
    // after keeps tests independent of their order.
    SmoothCameraTest() { SmoothCamera::ResetForTests(); }
    ~SmoothCameraTest() override { SmoothCamera::ResetForTests(); }

    SmoothCamera& AddCamera(int sens, engine::Vec3 offset = {}) {
        auto& camera = scene.CreateObject("Main Camera").AddComponent<SmoothCamera>();
        camera.sens = sens;
        camera.offset = offset;
        return camera;
    }
    void Steps(int count) {
        scene.RunStarts();
        for (int i = 0; i < count; ++i) scene.RunPhysicsStep();
    }

    engine::VirtualClock clock;
    // Members are built in declaration order, and the scene needs the clock above it just as the
    // target below needs the scene.
    engine::Scene scene{clock};
    engine::SceneObject& target = scene.CreateObject("Target");
};

}  // namespace

TEST_F(SmoothCameraTest, OneStepTowardATargetTenToTheRightMovesAQuarterOfAUnit) {
    SmoothCamera& camera = AddCamera(5);
    target.SetPosition({10, 0, 0});
    camera.SetTarget(&target, false);
    Steps(1);
    // The gap of 10 times sens 5 is a velocity of 50; over 0.02 s that is 1 unit, and a quarter of
    // it is 0.25.
    EXPECT_NEAR(camera.Owner().Position().x, 0.25f, 1e-5);
    EXPECT_FLOAT_EQ(camera.Owner().Position().y, 0);
    EXPECT_NEAR(camera.interpVelocity, 50, 1e-4);
}

TEST_F(SmoothCameraTest, WithAnOffsetItComesToRestAtTheTargetPlusTheOffsetOverSensTimesDt) {
    SmoothCamera& camera = AddCamera(5, {1, 0.2f, 0});
    target.SetPosition({3, 2, 0});
    camera.SetTarget(&target);
    // Each step leaves 0.975 of the distance to the resting place, so 400 steps shrink 13 units to
    // about 0.0005, inside the tolerance.
    Steps(400);
    EXPECT_NEAR(camera.Owner().Position().x, 13, 1e-3) << "an offset of 1 rests 10 units right of the target";
    EXPECT_NEAR(camera.Owner().Position().y, 4, 1e-3);
    EXPECT_FLOAT_EQ(camera.Owner().Position().z, 0) << "no depth offset keeps the depth";
}

TEST_F(SmoothCameraTest, BlockYHoldsTheHeightAtYWhileTheTargetJumps) {
    SmoothCamera& camera = AddCamera(5);
    camera.y = 3;
    target.SetPosition({0, 0, 0});
    camera.SetTarget(&target, true);
    Steps(1);
    EXPECT_NEAR(camera.Owner().Position().y, 0.75f, 1e-5) << "a quarter of the gap to y";
    target.SetPosition({0, 8, 0});
    Steps(100);
    EXPECT_NEAR(camera.Owner().Position().y, 3, 1e-3);
    // A new target by the one-argument form keeps the lock.
    engine::SceneObject& other = scene.CreateObject("Other");
    other.SetPosition({0, -5, 0});
    camera.SetTarget(&other);
    Steps(100);
    EXPECT_NEAR(camera.Owner().Position().y, 3, 1e-3);
}

TEST_F(SmoothCameraTest, WithoutATargetOrOnItTheCameraStaysPut) {
    SmoothCamera& camera = AddCamera(5, {1, 1, 0});
    camera.Owner().SetPosition({2, 2, -10});
    Steps(5);
    EXPECT_EQ(camera.Owner().Position(), (engine::Vec3{2, 2, -10})) << "no target, even with an offset";

    camera.offset = {};
    target.SetPosition({2, 2, 4});
    camera.SetTarget(&target);
    Steps(5);
    EXPECT_EQ(camera.Owner().Position(), (engine::Vec3{2, 2, -10})) << "on the target: no planar difference";

    scene.Destroy(target);
    scene.RunEndOfFrame();
    // With no offset a camera on its target would rest anyway; the offset makes a target that was
    // still followed show up as movement.
    camera.offset = {1, 0, 0};
    Steps(5);
    EXPECT_EQ(camera.Owner().Position(), (engine::Vec3{2, 2, -10})) << "a destroyed target reads as none";
}

TEST_F(SmoothCameraTest, TheFollowerUsesTheSameRuleWithoutAHeightLock) {
    auto& follower = scene.CreateObject("Follower").AddComponent<SmoothFollower>();
    target.SetPosition({10, 10, 0});
    Steps(3);
    EXPECT_EQ(follower.Owner().Position(), (engine::Vec3{})) << "no target given";
    follower.SetTarget(&target, {0, 0.1f, 0}, 5);
    Steps(1);
    EXPECT_NEAR(follower.Owner().Position().x, 0.25f, 1e-5);
    // The gap gives 10 * 5 * 0.02 = 1, the offset adds 0.1, and a quarter of 1.1 is 0.275.
    EXPECT_NEAR(follower.Owner().Position().y, 0.275f, 1e-5) << "the offset is blended in too";
    Steps(400);
    EXPECT_NEAR(follower.Owner().Position().x, 10, 1e-3);
    EXPECT_NEAR(follower.Owner().Position().y, 11, 1e-3);
}
