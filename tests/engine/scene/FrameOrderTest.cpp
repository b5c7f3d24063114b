// One frame of the game, every stage of it recorded: the order the whole game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../physics/PhysicsTestScene.h"
#include "engine/physics/TriggerListener.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/FrameLoop.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Marks the outer stages of a frame: "input" comes before the physics step, "draw" after the frame
// tweens and "present" at the very end. The log is borrowed and has to outlive the scene.
struct StageLog : EngineSystem {
    Log* log;
    explicit StageLog(Log* l) : log(l) {}
    void BeginFrame() override { log->push_back("input"); }
    void Draw() override { log->push_back("draw"); }
    void EndFrame() override { log->push_back("present"); }
};

// Logs the moment of the real destruction, which comes later than the call to Destroy.
struct Victim : Component {
    Log* log = nullptr;
    void OnTeardown() override { log->push_back("teardown"); }
};

struct Walker : TriggerListener {
    Log* log = nullptr;
    SceneObject* victim = nullptr;
    void OnPhysicsStep() override { log->push_back("physics callback"); }
    void OnTriggerEnter(Collider&) override { log->push_back("trigger enter"); }
    void OnFrame() override {
        log->push_back("frame callback");
        // FrameCount reads 1 during the second frame, the one whose log is compared. Without the
        // condition the victim would be gone in the first frame and its teardown lost with the
        // cleared log.
        if (GetScene()->FrameCount() == 1) GetScene()->Destroy(*victim);
    }
};

// Passes two waits in a single frame: the first ends after the physics step, the second at the end
// of that same frame.
Routine AfterStepThenEndOfFrame(Log* log) {
    co_await WaitPhysicsStep{};
    log->push_back("routine after the physics step");
    co_await WaitEndOfFrame{};
    log->push_back("routine at the end of the frame");
}

Routine AfterSeconds(Log* log) {
    // 0.03 s lies between the first frame at 1/60 s (0.0167) and the second at 2/60 s (0.0333), so
    // the wait ends in the second.
    co_await WaitSeconds{0.03};
    log->push_back("routine after seconds");
}

}  // namespace

// The second frame (t = 2/60 s) is the first that owes a physics step; everything is timed to
// happen in it.
TEST(FrameOrder, OneFrameRunsEveryStageInTheOrderOfTheFrameLoop) {
    // Declared before the scene and therefore destroyed after it, so the components never hold a
    // dangling log pointer.
    Log log;
    physics_test::PhysicsTestScene s;
    s.scene.AddSystem<StageLog>(&log);
    Tweens tweens = Tweens::Of(s.scene);
    FrameLoop loop(s.scene, true);

    s.StaticBox("Key", {0, 0}, {1, 1}, 0, true);
    // The walker starts at x = 0.2, inside the box at the origin, so the first physics step
    // already reports the trigger without any movement.
    Rigidbody2D& body = s.BoxBody("Walker", {0.2f, 0}, {0.5f, 0.5f}, BodyType::Kinematic);
    auto& walker = body.Owner().AddComponent<Walker>();
    walker.log = &log;
    SceneObject& victim = s.scene.CreateObject("Victim");
    victim.AddComponent<Victim>().log = &log;
    walker.victim = &victim;

    walker.StartRoutine(AfterStepThenEndOfFrame(&log));
    walker.StartRoutine(AfterSeconds(&log));
    // The delay counts in milliseconds, unlike the seconds of the routine and the tweens, so 30
    // falls due in the second frame as well.
    s.scene.GetScheduler().Delay(30, [&] { log.push_back("delayed task"); });
    SceneObject& lift = s.scene.CreateObject("Lift");
    // A physics step lasts 0.02 s, so this tween is complete after exactly one step. The frame
    // tween below needs 0.03 s and ends in the second frame.
    tweens.MoveY(lift, 1, 0.02).SetUpdate(TweenUpdate::PhysicsStep).OnComplete([&] { log.push_back("physics-step tween"); });
    tweens.MoveY(lift, 1, 0.03).SetUpdate(TweenUpdate::Frame).OnComplete([&] { log.push_back("frame tween"); });

    // The first frame reaches only 0.0167 s, less than one step of 0.02 s. Its log entries are
    // dropped so that the second frame stands alone.
    loop.RunFrame();
    ASSERT_EQ(s.scene.PhysicsStepCount(), 0);
    log.clear();
    loop.RunFrame();
    ASSERT_EQ(s.scene.PhysicsStepCount(), 1);

    // Each row is one stage. The victim is destroyed on request of the frame callback, yet its
    // teardown comes after drawing and after the end-of-frame routine.
    const Log expected = {
        "input",
        "physics callback", "physics-step tween", "trigger enter", "routine after the physics step",
        "frame callback", "routine after seconds", "delayed task", "frame tween",
        "draw",
        "routine at the end of the frame", "teardown",
        "present",
    };
    EXPECT_EQ(log, expected);
}

// A paused world holds every body, step callback and step tween where it is, and on resuming owes
// nothing for the paused time; frames and their callbacks go on meanwhile.
TEST(FrameOrder, APausedWorldTakesNoStepsAndOwesNoneAfterwards) {
    Log log;
    physics_test::PhysicsTestScene s;
    Tweens tweens = Tweens::Of(s.scene);
    FrameLoop loop(s.scene, false);
    Rigidbody2D& body = s.BoxBody("Walker", {0, 0}, {0.5f, 0.5f}, BodyType::Kinematic);
    struct Stepper : Component {
        Log* log = nullptr;
        void OnPhysicsStep() override { log->push_back("physics callback"); }
        void OnFrame() override { log->push_back("frame callback"); }
    };
    body.Owner().AddComponent<Stepper>().log = &log;
    SceneObject& lift = s.scene.CreateObject("Lift");
    // With linear easing the height equals the stepped time in seconds, about 0.5 after 25 steps,
    // which lets the last check measure time by position.
    tweens.MoveY(lift, 1, 1).SetUpdate(TweenUpdate::PhysicsStep).SetEase(Ease::Linear);

    for (int i = 0; i < 30; ++i) loop.RunFrame();   // 0.5 s: 25 steps
    const long steps = s.scene.PhysicsStepCount();
    const float liftY = lift.LocalPosition().y;
    s.scene.SetWorldPaused(true);
    log.clear();
    // 60 frames are one second, in which a running world would take 50 steps.
    for (int i = 0; i < 60; ++i) loop.RunFrame();
    EXPECT_EQ(s.scene.PhysicsStepCount(), steps);
    EXPECT_EQ(lift.LocalPosition().y, liftY);
    EXPECT_EQ(std::count(log.begin(), log.end(), "physics callback"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "frame callback"), 60);

    s.scene.SetWorldPaused(false);
    loop.RunFrame();   // one frame's worth of steps at most, not the second that went by
    // One frame adds 0.0167 s. Even with time left over from before the pause that makes one step
    // at most, whereas the paused second would show up as a burst.
    EXPECT_LE(s.scene.PhysicsStepCount() - steps, 1);
    for (int i = 0; i < 29; ++i) loop.RunFrame();
    // 30 frames before and 30 after the pause make the full second of the tween. The tolerance of
    // 0.03 leaves room for one step of 0.02 still being owed.
    EXPECT_NEAR(lift.LocalPosition().y, 1.0f, 0.03f);
}
