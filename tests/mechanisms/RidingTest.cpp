/*
 * Checks that a character standing on a moving platform is carried along by it. For each mover a
 * new world is built from JSON with a kinematic platform, a character is set down on it, and the
 * mover's operation is invoked by name. The rider has to be grounded on each frame of the trip and
 * end at the offset it had before the move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MechanismsTestWorld.h"
#include "characters/PlayerController.h"
#include "engine/scene/ComponentRegistry.h"

using namespace tagalong;
using tagalong::testing::MechanismsTestWorld;

namespace {

TEST(MoverPlatforms, CarryTheCharacterStandingOnThem) {
    struct Case {
        const char* mover;
        const char* operation;
        engine::Vec2 end;   // where the platform ends
    };
    const std::vector<Case> cases = {
        {R"({"type":"DownMover","MoveToPosition":[4,2],"Time":2})", "Move", {4, 2}},
        {R"({"type":"MoveY","MoveYPosition":5,"Time":2})", "Move", {0, 5}},
        {R"({"type":"DoubleMover","MoveUpPosition":[0,5],"MoveDownPosition":[0,0],"Time":2})", "Toogle", {0, 5}},
        {R"({"type":"LoopMover","MoveUpPosition":[0,2],"MoveDownPosition":[-3,0],"Time":2})", "StartMove", {-3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mover);
        MechanismsTestWorld world;
        engine::SceneObject& level = world.Build(
            R"({"name":"Level","children":[{"name":"Platform","layer":"Ground","position":[0,2],
                "components":[{"type":"Rigidbody2D","bodyType":"Kinematic"},{"type":"BoxCollider2D","size":[3,0.5]},)" +
            std::string(c.mover) + "]}]}");
        engine::SceneObject& platform = world.Find(level, "Platform");
        PlayerController& rider = world.AddCharacter<PlayerController>("Rider", {0.5f, 2.75f});
        world.Steps(10);
        ASSERT_TRUE(rider.IsGrounded());
        // Taken after the ten settling steps and before the move, so the landing itself does not
        // count as slip.
        const engine::Vec2 offset = rider.Owner().Position().xy() - platform.Position().xy();

        // The mover is written last in the JSON list, so back() picks it rather than the body or
        // the collider.
        ASSERT_TRUE(engine::ComponentRegistry::Invoke(*platform.Components().back(), c.operation));
        // The loop rests 1 s before its move down and turns back up at once at the bottom.
        const double seconds = c.operation == std::string("StartMove") ? 2.96 : 2.1;
        // For the loop, 1 s of rest and 2 s of travel make 3 s, so 2.96 s ends just before it
        // turns back; the others get 0.1 s beyond their 2 s.
        const double end = world.clock.Now() + seconds;
        while (world.clock.Now() < end) {
            world.Frames(1);
            ASSERT_TRUE(rider.IsGrounded()) << "at " << world.clock.Now();
        }
        EXPECT_NEAR(platform.Position().x, c.end.x, 0.02f);
        EXPECT_NEAR(platform.Position().y, c.end.y, 0.02f);
        const engine::Vec2 now = rider.Owner().Position().xy() - platform.Position().xy();
        EXPECT_NEAR(now.x, offset.x, 0.02f);
        EXPECT_NEAR(now.y, offset.y, 0.02f);
    }
}

}  // namespace
