#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/RegisterTypes.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/SmoothCamera.h"
#include "game/SmoothFollower.h"
#include "RosterScene.h"

using namespace tagalong;

namespace {

// A camera and its target in a scene with no physics world: the followers move on the scene's
// physics steps whatever the world holds.
class SmoothCameraTest : public ::testing::Test {
protected:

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
    // Moves the target at `speed` units a second for `seconds`, a physics step at a time.
    void RunTarget(float speed, double seconds) {
        const int steps = static_cast<int>(seconds / engine::Scene::PHYSICS_STEP + 0.5);
        for (int i = 0; i < steps; ++i) {
            target.SetPosition(target.Position() + engine::Vec3{speed * static_cast<float>(engine::Scene::PHYSICS_STEP), 0, 0});
            scene.RunPhysicsStep();
        }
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

// An action list can give the follower its target: the one-argument SetTarget takes an object.
TEST_F(SmoothCameraTest, TheFollowersTargetCanBeSetByName) {
    RegisterTypes();
    auto& follower = scene.CreateObject("Follower").AddComponent<SmoothFollower>();
    const engine::ComponentRegistry::Operation* setTarget = engine::ComponentRegistry::FindOperation(follower, "SetTarget");
    ASSERT_TRUE(setTarget);
    setTarget->call(follower, engine::Ref<engine::SceneObject>(&target));
    EXPECT_EQ(follower.GetTarget(), &target);
}

TEST_F(SmoothCameraTest, ItComesToRestAheadOfTheRunAndAStrollSetsNoLead) {
    struct Case {
        const char* name;
        float speed;
        float restsAhead;   // camera x less target x, once both are still
    };
    const Case cases[] = {{"a run to the right", 7, 2}, {"a run to the left", -7, -2}, {"a stroll", 1.5f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmoothCamera& camera = AddCamera(5);
        camera.lookAhead = 2;
        camera.lookAheadSpeed = 4;
        target.SetPosition({0, 0, 0});
        camera.Owner().SetPosition({0, 0, 0});
        camera.SetTarget(&target);
        Steps(0);
        RunTarget(c.speed, 2);
        RunTarget(0, 8);
        EXPECT_NEAR(camera.Owner().Position().x - target.Position().x, c.restsAhead, 1e-2);
        scene.Destroy(camera.Owner());
        scene.RunEndOfFrame();
    }
}

TEST_F(SmoothCameraTest, TurningBackAndForthSwingsTheLeadOverWithoutShakingTheView) {
    SmoothCamera& camera = AddCamera(5);
    camera.lookAhead = 2;
    camera.lookAheadSpeed = 4;
    camera.SetTarget(&target);
    Steps(0);
    RunTarget(7, 2);
    RunTarget(0, 8);
    // A player dithering on the spot, a tenth of a second each way.
    float least = camera.Owner().Position().x, most = least;
    for (int turn = 0; turn < 20; ++turn) {
        RunTarget(turn % 2 ? -7.f : 7.f, 0.1);
        least = std::min(least, camera.Owner().Position().x);
        most = std::max(most, camera.Owner().Position().x);
    }
    EXPECT_LT(most - least, 0.25f);
    // A real turn carries the lead over to the other side, and the view moves one way throughout.
    float last = camera.Owner().Position().x;
    int reversals = 0;
    float direction = 0;
    for (int step = 0; step < 400; ++step) {
        RunTarget(step < 100 ? -7.f : 0.f, engine::Scene::PHYSICS_STEP);
        const float moved = camera.Owner().Position().x - last;
        last = camera.Owner().Position().x;
        if (std::abs(moved) < 1e-5f) continue;
        if (direction != 0 && (moved > 0) != (direction > 0)) ++reversals;
        direction = moved;
    }
    EXPECT_EQ(reversals, 0);
    EXPECT_NEAR(camera.Owner().Position().x - target.Position().x, -2, 1e-2);
}

namespace {

// The shipped player and bots on a floor whose top is y 0, with a step 2 high from x 3 and a ledge
// 4 high further on, followed by the camera with the level's height free.
class CameraOnThePlayer : public ::testing::Test, public tagalong::testing::RosterScene {
protected:
    CameraOnThePlayer() {
        Block({0, -0.5f}, {200, 1});
        Block({8, 1}, {10, 2});
        Block({40, 2}, {8, 4});
    }
    float CameraY() const { return camera->Owner().Position().y; }
};

}  // namespace

TEST_F(CameraOnThePlayer, AHopLeavesTheViewStillWhileAFallIsFollowedAtOnce) {
    enum class Move { Hop, OntoTheStep, OffTheLedge };
    struct Case {
        const char* name;
        float deadZoneUp, deadZoneDown;
        Move move;
        float leastMove, mostMove;   // how far the camera's height strays from where it started
    };
    const Case cases[] = {
        {"a hop inside the dead zone", 3, 0.5f, Move::Hop, 0, 0.02f},
        {"the same hop without one", 0, 0, Move::Hop, 0.5f, 100},
        {"a jump onto a step inside the dead zone: followed once it stands there", 3, 0.5f, Move::OntoTheStep, 1.9f, 2.1f},
        {"a run off the ledge: followed before the landing", 3, 0.5f, Move::OffTheLedge, 0.4f, 100},
        {"the same with a dead zone deeper than the drop", 3, 10, Move::OffTheLedge, 0, 0.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->deadZoneUp = c.deadZoneUp;
        camera->deadZoneDown = c.deadZoneDown;
        AnnounceLevel(c.move == Move::OffTheLedge ? engine::Vec3{42, 4.5f, 0} : engine::Vec3{0, 0.5f, 0}, false);
        RunSeconds(2);   // the characters settle, the camera rests on the player
        const PlayerController* player = roster->GetPlayer();
        ASSERT_TRUE(player->IsGrounded());
        const float start = CameraY();
        float strayed = 0;
        if (c.move == Move::OffTheLedge) {
            GameScreenEvents::MoveRightStartControlEvent.Raise();
            while (player->Owner().Position().x < 44.5f) RunSeconds(1 / 60.);
            GameScreenEvents::MoveRightStopControlEvent.Raise();
            while (!player->IsGrounded() || player->Owner().Position().y > 1) {
                RunSeconds(1 / 60.);
                strayed = std::max(strayed, std::abs(CameraY() - start));
            }
        } else {
            // The jump control held past the top of the jump, and let go before the landing.
            if (c.move == Move::OntoTheStep) GameScreenEvents::MoveRightStartControlEvent.Raise();
            GameScreenEvents::JumpStartControlEvent.Raise();
            for (int frame = 0; frame < 180; ++frame) {
                RunSeconds(1 / 60.);
                if (frame == 30) {
                    GameScreenEvents::JumpStopControlEvent.Raise();
                    GameScreenEvents::MoveRightStopControlEvent.Raise();
                }
                strayed = std::max(strayed, std::abs(CameraY() - start));
            }
            EXPECT_TRUE(player->IsGrounded()) << "landed";
            EXPECT_NEAR(player->Owner().Position().y, c.move == Move::OntoTheStep ? 2.5f : 0.5f, 0.05f);
        }
        EXPECT_GE(strayed, c.leastMove);
        EXPECT_LE(strayed, c.mostMove);
    }
}
