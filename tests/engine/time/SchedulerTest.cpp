#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/EngineContext.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"

using namespace engine;

namespace {

// Records what happened, stamped with the frame count or the physics step count.
struct Recorder : Component {
    std::vector<std::string> events;
    // The scene's count is still 0 during the first frame, so something that happens in the
    // thirtieth frame is stamped 29.
    void Note(const std::string& what) { events.push_back(what + "@" + std::to_string(GetScene()->FrameCount())); }
    void OnFrame() override { Note("frame"); }
    void Ping() { Note("ping"); }
};

// Sets a flag when the coroutine frame holding it is destroyed.
struct FrameGuard {
    // Points outside the coroutine frame, so the flag can still be read once the frame is gone.
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

class SchedulerTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the scene needs the clock, the
    // loop needs the scene, and the object is created in the scene.
    VirtualClock clock;
    Scene scene{clock};
    FrameLoop loop{scene, false};
    SceneObject& object = scene.CreateObject("Owner");
    std::vector<double> resumedAt;

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) loop.RunFrame();
    }
};

Routine WaitThenRecord(double seconds, std::vector<double>* at, Clock* clock) {
    co_await WaitSeconds{seconds};
    at->push_back(clock->Now());
}

// Has no end of its own, so the guard is destroyed only when something outside destroys the
// suspended coroutine. That makes the flag proof that the frame was released, while resumes shows
// whether it still runs.
Routine WaitForeverGuarded(bool* destroyed, int* resumes) {
    FrameGuard guard{destroyed};
    for (;;) {
        co_await WaitPhysicsStep{};
        ++*resumes;
    }
}

}  // namespace

// At 60 frames a second 0.5 s is exactly frame 30, while 0.51 s is 30.6 frames and has to wait for
// frame 31. After 29 frames neither is due.
TEST_F(SchedulerTest, WaitSecondsResumesOnTheFirstFrameAtOrAfterTheDueTime) {
    auto& owner = object.AddComponent<Recorder>();
    owner.StartRoutine(WaitThenRecord(0.5, &resumedAt, &clock));
    owner.StartRoutine(WaitThenRecord(0.51, &resumedAt, &clock));
    RunFrames(29);
    EXPECT_TRUE(resumedAt.empty());
    RunFrames(2);
    ASSERT_EQ(resumedAt.size(), 2u);
    EXPECT_DOUBLE_EQ(resumedAt[0], 30.0 / 60);   // exactly due: no frame late
    EXPECT_DOUBLE_EQ(resumedAt[1], 31.0 / 60);
}

TEST_F(SchedulerTest, WaitEndOfFrameResumesAfterTheFrameCallbacksOfTheSameFrame) {
    struct Waiter : Recorder {
        bool started = false;
        void OnFrame() override {
            Recorder::OnFrame();
            // Started once only, from inside the first frame's callback. The single "end@0"
            // between the two frame entries shows that the wait ends within that same frame.
            if (!started) StartRoutine(Run());
            started = true;
        }
        Routine Run() {
            co_await WaitEndOfFrame{};
            Note("end");
        }
    };
    auto& waiter = object.AddComponent<Waiter>();
    RunFrames(2);
    EXPECT_EQ(waiter.events, (std::vector<std::string>{"frame@0", "end@0", "frame@1"}));
}

TEST_F(SchedulerTest, WaitPhysicsStepResumesAfterEachStepThatFollows) {
    struct Stepper : Component {
        std::vector<long> steps;
        Routine Run() {
            // Each pass waits anew, so the counts 1, 2, 3 show that no step is skipped and none
            // resumes the routine twice.
            for (int i = 0; i < 3; ++i) {
                co_await WaitPhysicsStep{};
                steps.push_back(GetScene()->PhysicsStepCount());
            }
        }
    };
    auto& stepper = object.AddComponent<Stepper>();
    stepper.StartRoutine(stepper.Run());
    RunFrames(6);   // 0.1 s: five steps of 0.02 s, but the routine takes only three
    EXPECT_EQ(stepper.steps, (std::vector<long>{1, 2, 3}));
}

TEST_F(SchedulerTest, StoppingByHandleEndsTheRoutineAndStoppingAgainDoesNothing) {
    auto& owner = object.AddComponent<Recorder>();
    bool destroyed = false;
    int resumes = 0;
    RoutineHandle handle = owner.StartRoutine(WaitForeverGuarded(&destroyed, &resumes));
    // Three frames are 0.05 s, enough for two physics steps, so the routine has resumed before it
    // is stopped.
    RunFrames(3);
    const int before = resumes;
    EXPECT_GT(before, 0);
    owner.StopRoutine(handle);
    EXPECT_TRUE(destroyed) << "a stopped routine's frame is released at once";
    EXPECT_FALSE(scene.GetScheduler().IsRunning(handle));
    // The handle is stale by now, and stopping through it must have no effect.
    owner.StopRoutine(handle);
    RunFrames(3);
    EXPECT_EQ(resumes, before);
}

TEST_F(SchedulerTest, StoppingAFinishedRoutineLeavesTheRoutineThatReusedItsSlotRunning) {
    auto& owner = object.AddComponent<Recorder>();
    // A wait of zero seconds is over within the first frame, which leaves a finished routine and a
    // handle that outlives it.
    RoutineHandle finished = owner.StartRoutine(WaitThenRecord(0, &resumedAt, &clock));
    RunFrames(1);
    ASSERT_EQ(resumedAt.size(), 1u);
    EXPECT_FALSE(scene.GetScheduler().IsRunning(finished));

    RoutineHandle next = owner.StartRoutine(WaitThenRecord(0.1, &resumedAt, &clock));
    // The old handle must not match the new routine, even if that one sits in the same slot. The
    // routine then has to record its own entry after 0.1 s, six frames.
    owner.StopRoutine(finished);
    EXPECT_TRUE(scene.GetScheduler().IsRunning(next));
    RunFrames(10);
    EXPECT_EQ(resumedAt.size(), 2u);
}

TEST_F(SchedulerTest, ARoutineEndsWithItsDestroyedComponent) {
    auto& owner = object.AddComponent<Recorder>();
    bool destroyed = false;
    int resumes = 0;
    RoutineHandle handle = owner.StartRoutine(WaitForeverGuarded(&destroyed, &resumes));
    RunFrames(3);
    // Only asks for the destruction. The routine's frame is still there until the next frame has
    // run to its end.
    scene.Destroy(owner);
    EXPECT_FALSE(destroyed) << "destruction completes at the end of the frame";
    RunFrames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(scene.GetScheduler().IsRunning(handle));
    // Read after the destruction, because the last frame may still have resumed the routine for a
    // physics step.
    const int after = resumes;
    RunFrames(3);
    EXPECT_EQ(resumes, after);
}

// A task runs on the first frame at or after its due time: 20 ms and 30 ms are 1.2 and 1.8 frames,
// so both run in frame 2, the earlier due first. 100 ms is frame 6 and 250 ms is frame 15. Tasks
// due at the same moment keep the order in which they were added.
TEST_F(SchedulerTest, DelayedTasksRunInDueOrderOnceTheirMillisecondsHavePassed) {
    auto& owner = object.AddComponent<Recorder>();
    std::vector<std::string> ran;
    Scheduler& scheduler = scene.GetScheduler();
    scheduler.Delay(250, [&] { ran.push_back("250 ms at " + std::to_string(clock.Frames())); });
    scheduler.Delay(100, [&] { ran.push_back("100 ms at " + std::to_string(clock.Frames())); });
    scheduler.Delay(100, [&] { ran.push_back("second 100 ms at " + std::to_string(clock.Frames())); });
    // Tied to the owner, which is destroyed below before the task falls due.
    scheduler.Delay(100, [&] { ran.push_back("owned"); }, &owner);
    scheduler.Delay(30, [&] { ran.push_back("30 ms at " + std::to_string(clock.Frames())); });
    scheduler.Delay(20, [&] { ran.push_back("20 ms at " + std::to_string(clock.Frames())); });
    scene.Destroy(owner);
    // Stops one frame short of 250 ms, so the last task must still be waiting.
    RunFrames(14);
    EXPECT_EQ(ran, (std::vector<std::string>{"20 ms at 2", "30 ms at 2", "100 ms at 6", "second 100 ms at 6"}));
    RunFrames(1);
    EXPECT_EQ(ran.back(), "250 ms at 15");
    EXPECT_EQ(ran.size(), 5u) << "a task whose owner was destroyed is skipped";
    // The skipped task has to leave the queue as well, not just stay silent.
    EXPECT_EQ(scheduler.PendingTaskCount(), 0u);
}

TEST_F(SchedulerTest, ATaskDueInTheSameFrameAsALoadThatDestroysItsOwnerNeverRunsWithoutIt) {
    auto& owner = object.AddComponent<Recorder>();
    Ref<Recorder> ownerRef(owner);
    ObjectTemplate next(nlohmann::json::parse(R"({"name":"Next"})"), "next.json", scene.Context());
    std::vector<bool> ownerAlive;
    Scheduler& scheduler = scene.GetScheduler();
    scheduler.Delay(100, [&] { scene.LoadScene(next); });
    scheduler.Delay(100, [&] { ownerAlive.push_back(static_cast<bool>(ownerRef)); }, &owner);
    RunFrames(8);
    EXPECT_FALSE(ownerRef);
    for (bool alive : ownerAlive) EXPECT_TRUE(alive) << "the task ran after its owner was freed";
}

TEST_F(SchedulerTest, InvokeCallsTheNamedOperationAfterTheDelayAndSkipsUnknownOrDestroyed) {
    // Invoke is given the operation as text, so the name has to be tied to the member function
    // here.
    ComponentRegistry::RegisterOperation<Recorder>("Ping", &Recorder::Ping);
    auto& owner = object.AddComponent<Recorder>();
    SceneObject& other = scene.CreateObject("Other");
    auto& gone = other.AddComponent<Recorder>();
    owner.Invoke("Ping", 0.5);
    // No operation has this name. The call must do nothing and leave the valid one beside it
    // working.
    owner.Invoke("NoSuchOperation", 0.1);
    gone.Invoke("Ping", 0.5);
    scene.Destroy(other);
    RunFrames(31);
    std::vector<std::string> pings;
    // The recorder also notes each frame, so only entries that begin with "ping" are kept.
    for (const auto& e : owner.events)
        if (e.rfind("ping", 0) == 0) pings.push_back(e);
    EXPECT_EQ(pings, (std::vector<std::string>{"ping@29"}));   // frame 30, t = 0.5
}

namespace {
// Reports the address of a local, which identifies the storage of the coroutine frame. The address
// is only compared later and never read through, as the local is gone once the routine ends.
Routine CountStepsThenEnd(int steps, int* resumes, const void** frameSeen) {
    int local = 0;
    *frameSeen = &local;   // lives in the routine's frame
    for (int i = 0; i < steps; ++i) {
        co_await WaitPhysicsStep{};
        ++*resumes;
    }
}
}  // namespace

TEST_F(SchedulerTest, AnEndedRoutinesFrameIsReusedByTheNextOneAndTheNextStillRunsToItsEnd) {
    int resumes = 0;
    const void* first = nullptr;
    const void* second = nullptr;
    object.AddComponent<Recorder>().StartRoutine(CountStepsThenEnd(2, &resumes, &first));
    // Kept() is not tied to this scene, so the test compares against a starting value instead of
    // assuming zero.
    const size_t keptWhileRunning = RoutineFrames::Kept();
    // The limit of 200 frames turns a routine that never resumes into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 200 && resumes < 2; ++i) loop.RunFrame();
    ASSERT_EQ(resumes, 2);
    EXPECT_EQ(RoutineFrames::Kept(), keptWhileRunning + 1);   // its frame is kept, not freed

    object.GetComponent<Recorder>()->StartRoutine(CountStepsThenEnd(3, &resumes, &second));
    // Taking the kept frame brings the count back down at once. The address is compared before any
    // frame has run, so the routine must reach its first wait inside StartRoutine.
    EXPECT_EQ(RoutineFrames::Kept(), keptWhileRunning);
    EXPECT_EQ(second, first);   // the same storage again
    // The counter carries on from the first routine: two resumes plus three make five.
    for (int i = 0; i < 200 && resumes < 5; ++i) loop.RunFrame();
    EXPECT_EQ(resumes, 5);
    EXPECT_EQ(RoutineFrames::Kept(), keptWhileRunning + 1);
}
