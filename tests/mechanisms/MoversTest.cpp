/*
 * Runs the platform movers through real physics steps and checks where the platform is, when it
 * moves and which calls are ignored. Most tests build a level around a single platform with one
 * mover, trigger it directly or by operation name, advance the clock and read the platform's local
 * position. Time matters throughout: a test has to run past the delay and duration it authored
 * before it checks the end position. The last test covers durations that must be refused while the
 * level is being built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MechanismsTestWorld.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ContentError.h"
#include "engine/time/Scheduler.h"
#include "mechanisms/DoubleMover.h"
#include "mechanisms/LoopMover.h"
#include "mechanisms/MoveY.h"

using namespace tagalong;
using tagalong::testing::MechanismsTestWorld;

namespace {

// A level placed away from the origin with one moving platform, a kinematic body, at local
// (1, 2, 0.5) inside it; `mover` is the platform's mover component as authored.
std::string LevelWithPlatform(const std::string& mover) {
    // The level's own offset separates local from world coordinates: the local target (1, 6) lies
    // at (11, 11) in the world, so a mover that mixed the two up would miss. The mover is written
    // last in the component list, and MoverOf relies on that.
    return R"({"name":"Level","position":[10,5],"children":[{"name":"Platform","layer":"Ground","position":[1,2,0.5],
        "components":[{"type":"Rigidbody2D","bodyType":"Kinematic"},{"type":"BoxCollider2D","size":[3,0.5]},)" +
           mover + "]}]}";
}

engine::Component& MoverOf(engine::SceneObject& platform) { return *platform.Components().back(); }

// The operation goes through the registry by name, as content refers to it, so a misspelt or
// unregistered name fails here. The assertion leaves only this helper; the calling test carries
// on.
void Call(engine::SceneObject& platform, const char* operation) {
    ASSERT_TRUE(engine::ComponentRegistry::Invoke(MoverOf(platform), operation)) << operation;
}

TEST(Movers, EndAtTheirAuthoredLocalTargets) {
    struct Case {
        const char* mover;
        std::vector<const char*> calls;
        engine::Vec3 local;   // where the platform ends, relative to the level
        float rotation;
    };
    // The targets written as two numbers have depth 0, so the platform loses its 0.5 on the way,
    // while MoveY keeps it. The repeated Move shows that a second call straight after the first
    // does not change where the platform ends.
    const std::vector<Case> cases = {
        {R"({"type":"DoubleMover","MoveUpPosition":[1,6],"MoveDownPosition":[1,-3],"Time":1})", {"Toogle"}, {1, 6, 0}, 0},
        {R"({"type":"DownMover","MoveToPosition":[4,-1],"Time":1})", {"Move"}, {4, -1, 0}, 0},
        {R"({"type":"DownMover","MoveToPosition":[4,-1],"Time":1})", {"Move", "Move"}, {4, -1, 0}, 0},
        {R"({"type":"MoveToAndRotate","MoveToPosition":[-3,4],"MoveToRotation":[0,0,90],"Time":1})", {"MoveAndRotate"}, {-3, 4, 0}, 90},
        {R"({"type":"MoveY","MoveYPosition":-4,"Delay":0.5,"Time":1})", {"Move"}, {1, -4, 0.5f}, 0},   // the height alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mover);
        MechanismsTestWorld world;
        engine::SceneObject& level = world.Build(LevelWithPlatform(c.mover));
        engine::SceneObject& platform = world.Find(level, "Platform");
        world.Steps(1);
        for (const char* operation : c.calls) Call(platform, operation);
        // Long enough for the slowest case, MoveY with a delay of 0.5 and a time of 1, to finish
        // at 1.5 s.
        world.RunSeconds(1.6);
        const engine::Vec3 local = platform.LocalPosition();
        EXPECT_NEAR(local.x, c.local.x, 1e-3f);
        EXPECT_NEAR(local.y, c.local.y, 1e-3f);
        EXPECT_FLOAT_EQ(local.z, c.local.z);
        EXPECT_NEAR(platform.LocalRotation(), c.rotation, 1e-3f);
    }
}

TEST(DoubleMover, IgnoresTooglesWhileItMovesAndThenGoesTheOtherWay) {
    MechanismsTestWorld world;
    engine::SceneObject& level = world.Build(LevelWithPlatform(
        R"({"type":"DoubleMover","MoveUpPosition":[1,6],"MoveDownPosition":[1,-3],"Time":1})"));
    engine::SceneObject& platform = world.Find(level, "Platform");
    auto& mover = *platform.GetComponent<DoubleMover>();
    struct Call {
        double at;      // seconds after the first
        bool isTop;     // after the call
        float y;        // where it is headed
    };
    // Accepted calls flip the direction; a call within the second after an accepted one does not.
    const std::vector<Call> calls = {{0, true, 6}, {0.5, true, 6}, {0.95, true, 6}, {1.05, false, -3},
                                     {1.5, false, -3}, {2.1, true, 6}, {3.2, false, -3}};
    // The call times count from here, so each RunUntil gets an absolute time and the gaps do not
    // add up rounding. The call at 1.05 comes after the move accepted at 0 has ended at 1; the one
    // at 1.5 falls inside the move begun at 1.05.
    const double start = world.clock.Now();
    for (const Call& call : calls) {
        SCOPED_TRACE(call.at);
        world.loop.RunUntil(start + call.at);
        mover.Toogle();
        EXPECT_EQ(mover.IsTop(), call.isTop);
        // True after an ignored call as well, because the earlier move is still under way.
        EXPECT_TRUE(mover.InMove());
    }
    // The last accepted call came at 3.2 and its move takes until 4.2, so by 4.3 the platform has
    // arrived.
    world.RunSeconds(1.1);
    EXPECT_FALSE(mover.InMove());
    EXPECT_NEAR(platform.LocalPosition().y, -3, 1e-3f);
}

// Samples of the platform's local height over the cycle of a LoopMover with Time 2 between 4 (up)
// and 0: at rest for 1 s, down in 2 s, up in 2 s, at rest 1 s, down again.
TEST(LoopMover, RunsOneCycleOfRestDownUpWhateverTheNumberOfStarts) {
    MechanismsTestWorld world;
    engine::SceneObject& level = world.Build(
        R"({"name":"Level","children":[{"name":"Platform","layer":"Ground","position":[0,4,0.5],
            "components":[{"type":"Rigidbody2D","bodyType":"Kinematic"},{"type":"BoxCollider2D","size":[3,0.5]},
                          {"type":"LoopMover","MoveUpPosition":[0,4],"MoveDownPosition":[0,0],"Time":2}]}]})");
    engine::SceneObject& platform = world.Find(level, "Platform");
    auto& mover = *platform.GetComponent<LoopMover>();
    // The samples count from the first start. With a span of 4 units, halfway down is 4 - 0.75 * 4
    // = 1 and halfway up is 0.75 * 4 = 3; the cycle repeats after 5 s, so the heights at 2 and 7
    // agree.
    const double start = world.clock.Now();
    mover.StartMove();
    mover.StartMove();
    struct Sample {
        double at;
        float y;
        float tolerance;
    };
    // Halfway through an eased-out move three quarters of it are done.
    const std::vector<Sample> samples = {{0.5, 4, 1e-4f}, {0.95, 4, 1e-4f}, {2, 1, 0.05f},  {3, 0, 0.02f},
                                         {4, 3, 0.05f},   {5, 4, 0.02f},    {5.5, 4, 1e-3f}, {5.95, 4, 1e-3f},
                                         {7, 1, 0.05f},   {8, 0, 0.02f},    {9, 3, 0.05f},   {10, 4, 0.02f}};
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.at);
        world.loop.RunUntil(start + sample.at);
        // If this call began the rest again, the platform would leave at 1.5 instead of 1 and
        // stand near 2.25 at the sample for 2, far outside its tolerance.
        if (sample.at == 0.5) mover.StartMove();   // once started, later starts change nothing
        EXPECT_NEAR(platform.LocalPosition().y, sample.y, sample.tolerance);
        // The platform starts at depth 0.5 and reaches the targets' depth of 0 with the end of the
        // first move at 3 s; at 2 s it is still on its way.
        if (sample.at > 2) {
            EXPECT_FLOAT_EQ(platform.LocalPosition().z, 0);
        }
    }
}

TEST(LoopMover, StopsWithItsPlatform) {
    MechanismsTestWorld world;
    engine::SceneObject& level = world.Build(LevelWithPlatform(
        R"({"type":"LoopMover","MoveUpPosition":[1,6],"MoveDownPosition":[1,-3],"Time":0.5})"));
    engine::SceneObject& platform = world.Find(level, "Platform");
    Call(platform, "StartMove");
    world.RunSeconds(0.6);
    world.scene.Destroy(platform);
    world.Frames(1);   // destruction completes at the end of the frame
    // A loop that kept a task waiting for its next move would be counted here.
    EXPECT_EQ(world.scene.GetScheduler().PendingTaskCount(), 0u);
    // Gives anything still scheduled for the destroyed platform time to run and show itself.
    world.RunSeconds(3);
}

TEST(MoveY, StartsAtTheNextPhysicsStepWithoutADelayAndAfterItWithOne) {
    struct Case {
        float delay;
        // At 0.02 s a step, a delay of 0.1 is 5 steps and one of 0.5 is 25.
        int stepsStill;   // physics steps after the call that leave the height alone
    };
    for (const Case& c : {Case{0, 0}, Case{0.1f, 5}, Case{0.5f, 25}}) {
        SCOPED_TRACE(c.delay);
        MechanismsTestWorld world;
        engine::SceneObject& level = world.Build(LevelWithPlatform(
            R"({"type":"MoveY","MoveYPosition":-4,"Time":1,"Delay":)" + std::to_string(c.delay) + "}"));
        engine::SceneObject& platform = world.Find(level, "Platform");
        world.Steps(1);
        platform.GetComponent<MoveY>()->Move();
        world.Steps(c.stepsStill);
        EXPECT_FLOAT_EQ(platform.LocalPosition().y, 2);
        // The very next step must already lower the platform, which pins the start from both
        // sides.
        world.Steps(1);
        EXPECT_LT(platform.LocalPosition().y, 2);
        EXPECT_FLOAT_EQ(platform.LocalPosition().x, 1);
        EXPECT_FLOAT_EQ(platform.LocalPosition().z, 0.5f);
    }
}

TEST(Movers, RejectDurationsBelowZeroAndALoopOfNoLength) {
    // Zero is refused only for the loop here; MoveY accepts a delay of 0, as the test above uses
    // it.
    for (const char* mover : {R"({"type":"DownMover","Time":-1})", R"({"type":"MoveY","Delay":-0.5})",
                              R"({"type":"LoopMover","Time":0})"}) {
        SCOPED_TRACE(mover);
        MechanismsTestWorld world;
        EXPECT_THROW(world.Build(LevelWithPlatform(mover)), engine::ContentError);
    }
}

}  // namespace
