#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MechanismsTestWorld.h"
#include "characters/PlayerController.h"
#include "engine/scene/ComponentRegistry.h"

using namespace tagalong;
using tagalong::testing::MechanismsTestWorld;

namespace {

// The lifts here are 3 x 0.5, like the shipped ones; a character is 0.6 x 1 around its position.
constexpr float LIFT_HALF_HEIGHT = 0.25f;
constexpr float TOLERANCE = 0.02f;

struct Box {
    engine::Vec2 center, size;
};

std::string LevelWithLift(engine::Vec2 at, const std::string& mover) {
    return R"({"name":"Level","children":[{"name":"Platform","layer":"Ground","position":[)" + std::to_string(at.x) +
           "," + std::to_string(at.y) +
           R"(],"components":[{"type":"Rigidbody2D","bodyType":"Kinematic"},{"type":"BoxCollider2D","size":[3,0.5]},)" +
           mover + "]}]}";
}

void Call(engine::SceneObject& platform, const char* operation) {
    ASSERT_TRUE(engine::ComponentRegistry::Invoke(*platform.Components().back(), operation)) << operation;
}

float Feet(const Character& c) { return c.Owner().Position().y - 0.5f; }

// How deep two boxes overlap: the lesser of the two overlaps, 0 when apart.
float Depth(Box a, Box b) {
    const float dx = std::min(a.center.x + a.size.x / 2, b.center.x + b.size.x / 2) -
                     std::max(a.center.x - a.size.x / 2, b.center.x - b.size.x / 2);
    const float dy = std::min(a.center.y + a.size.y / 2, b.center.y + b.size.y / 2) -
                     std::max(a.center.y - a.size.y / 2, b.center.y - b.size.y / 2);
    return dx > 0 && dy > 0 ? std::min(dx, dy) : 0.f;
}

Box BodyOf(const Character& c) { return {c.Owner().Position().xy(), {0.6f, 1}}; }
Box LiftOf(const engine::SceneObject& platform) { return {platform.Position().xy(), {3, 0.5f}}; }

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
        engine::SceneObject& level = world.Build(LevelWithLift({0, 2}, c.mover));
        engine::SceneObject& platform = world.Find(level, "Platform");
        PlayerController& rider = world.AddCharacter<PlayerController>("Rider", {0.5f, 2.75f});
        world.Steps(10);
        ASSERT_TRUE(rider.IsGrounded());
        const engine::Vec2 offset = rider.Owner().Position().xy() - platform.Position().xy();

        Call(platform, c.operation);
        // The loop rests 1 s before its move down and turns back up at once at the bottom.
        const double seconds = c.operation == std::string("StartMove") ? 2.96 : 2.1;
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

// Riders on a lift stand on its top, from the step they land until the lift has stopped: never in
// it, and never floating above it. One standing on another's head keeps where it stands on it.
TEST(MoverPlatforms, RidersFeetStayOnTheTopOfWhatHoldsThem) {
    struct Rider {
        float x;        // from the lift's centre
        int on;         // -1 the lift, otherwise the rider whose head it stands on
        float drop;     // feet this far above that top at the start
    };
    struct Case {
        const char* name;
        const char* mover;
        const char* operation;
        bool callFirst;   // set the lift going before anyone lands
        std::vector<Rider> riders;
        std::vector<Box> blocks;
        double seconds;
    };
    const std::vector<Case> cases = {
        {"up, a stack of three", R"({"type":"MoveY","MoveYPosition":7,"Time":2})", "Move", false,
         {{0.3f, -1, 0}, {0.3f, 0, 0}, {0.4f, 1, 0}}, {}, 2.5},
        {"down, three dropped onto one another", R"({"type":"MoveY","MoveYPosition":-3,"Time":1.5})", "Move", false,
         {{0.3f, -1, 0.4f}, {0.3f, 0, 0.65f}, {0.35f, 1, 0.9f}}, {}, 2},
        {"up, landing on it on the way", R"({"type":"DoubleMover","MoveUpPosition":[0,9],"MoveDownPosition":[0,2],"Time":2.5})",
         "Toogle", true, {{0.3f, -1, 1}, {-0.9f, -1, 0.3f}, {0.3f, 0, 1.2f}}, {}, 3},
        {"down, landing on it on the way", R"({"type":"MoveY","MoveYPosition":-4,"Time":3})", "Move", true,
         {{0.3f, -1, 0.7f}, {-0.9f, -1, 0.2f}, {0.3f, 0, 1.1f}}, {}, 3.2},
        {"down and sideways, then back up", R"({"type":"LoopMover","MoveUpPosition":[0,2],"MoveDownPosition":[-3,0],"Time":2})",
         "StartMove", false, {{0.3f, -1, 0.3f}, {-0.9f, -1, 0}, {0.3f, 0, 0.5f}}, {}, 5},
        {"sideways and down", R"({"type":"DownMover","MoveToPosition":[4,-1],"Time":1.5})", "Move", false,
         {{0.3f, -1, 0.2f}, {0.3f, 0, 0.4f}}, {}, 2},
        {"down until it meets the floor", R"({"type":"DownMover","MoveToPosition":[0,0.25],"Time":1.5})", "Move", false,
         {{0.3f, -1, 0}, {-1.1f, -1, 0.3f}, {0.3f, 0, 0.3f}}, {{{0, -0.5f}, {20, 1}}}, 2},
        {"down to the floor's level, one over the floor's edge", R"({"type":"MoveY","MoveYPosition":-0.25,"Time":1.5})",
         "Move", false, {{0.2f, -1, 0}, {1.35f, -1, 0.2f}}, {{{-4.5f, -1}, {6, 2}}, {{4.5f, -1}, {6, 2}}}, 2},
        {"a stack of two up to just under a ceiling", R"({"type":"MoveY","MoveYPosition":5,"Time":2})", "Move", false,
         {{0.3f, -1, 0}, {0.3f, 0, 0.2f}}, {{{0, 5.25f + 2.03f + 0.5f}, {10, 1}}}, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MechanismsTestWorld world;
        engine::SceneObject& level = world.Build(LevelWithLift({0, 2}, c.mover));
        for (const Box& b : c.blocks) world.AddBlock(b.center, b.size);
        engine::SceneObject& platform = world.Find(level, "Platform");
        if (c.callFirst) Call(platform, c.operation);
        std::vector<Character*> riders;
        std::vector<float> restingFeet;   // where each would stand at the start, stacked
        for (size_t i = 0; i < c.riders.size(); ++i) {
            const Rider& r = c.riders[i];
            const float top = r.on < 0 ? 2 + LIFT_HALF_HEIGHT : restingFeet[r.on] + 1;
            restingFeet.push_back(top);
            riders.push_back(&world.AddCharacter<PlayerController>("Rider" + std::to_string(i),
                                                                    {r.x, top + r.drop + 0.5f}));
        }
        // How far the feet are below the top they stand on; where a head rider stands from the
        // first step both it and its carrier stand.
        auto below = [&](size_t i) {
            const int on = c.riders[i].on;
            return (on < 0 ? platform.Position().y + LIFT_HALF_HEIGHT : Feet(*riders[on]) + 1) - Feet(*riders[i]);
        };
        std::vector<bool> landed(riders.size(), false);
        std::vector<float> place(riders.size(), 0), worst(riders.size(), 0);
        auto measure = [&] {
            for (size_t i = 0; i < riders.size(); ++i) {
                const int on = c.riders[i].on;
                if (!landed[i] && riders[i]->IsGrounded() && (on < 0 || riders[on]->IsGrounded())) {
                    landed[i] = true;
                    if (on >= 0) place[i] = below(i);
                }
                if (landed[i]) worst[i] = std::max(worst[i], std::abs(below(i) - place[i]));
            }
        };
        double end = world.clock.Now() + 0.5;
        while (world.clock.Now() < end) {
            world.Frames(1);
            measure();
        }
        if (!c.callFirst) {
            Call(platform, c.operation);
            for (size_t i = 0; i < riders.size(); ++i)
                if (c.riders[i].on >= 0) place[i] = below(i), worst[i] = 0;
        }
        end = world.clock.Now() + c.seconds;
        while (world.clock.Now() < end) {
            world.Frames(1);
            measure();
        }
        for (size_t i = 0; i < riders.size(); ++i) {
            SCOPED_TRACE("rider " + std::to_string(i));
            EXPECT_TRUE(riders[i]->IsGrounded());
            EXPECT_LE(worst[i], TOLERANCE) << "feet at most this far from where they belong";
            EXPECT_NEAR(below(i), place[i], TOLERANCE) << "when it has stopped";
            EXPECT_LE(below(i), 0.25f) << "within the head area";
        }
    }
}

// A lift that meets a character it presses against the level squeezes it out; it never pushes it
// into the floor, the ceiling or itself.
TEST(MoverPlatforms, NeverPressACharacterIntoTheLevelOrThemselves) {
    struct Case {
        const char* name;
        const char* mover;
        engine::Vec2 lift;        // where the lift starts
        engine::Vec2 character;   // where the character starts
        std::vector<Box> blocks;
        bool ridesOn;             // it is still on the lift's top when the lift stops
    };
    const Box floor{{0, -0.5f}, {20, 1}};
    const std::vector<Case> cases = {
        {"coming down onto the floor over it", R"({"type":"MoveY","MoveYPosition":0.25,"Time":2})", {0, 3}, {0.4f, 0.5f},
         {floor}, false},
        {"coming down onto the floor over its edge", R"({"type":"MoveY","MoveYPosition":0.25,"Time":2})", {0, 3},
         {-1.6f, 0.5f}, {floor}, false},
        {"coming down fast onto the floor over it", R"({"type":"MoveY","MoveYPosition":0.25,"Time":0.5})", {0, 6},
         {-0.3f, 0.5f}, {floor}, false},
        {"rising into a ceiling too low for its rider", R"({"type":"MoveY","MoveYPosition":5,"Time":2})", {0, 2},
         {0.5f, 2.75f}, {floor, {{0, 5.25f + 0.8f + 0.5f}, {10, 1}}}, false},
        {"rising past a ledge over its rider's head", R"({"type":"MoveY","MoveYPosition":5,"Time":2})", {0, 2},
         {1.3f, 2.75f}, {{{2.45f, 4.5f}, {2, 1}}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MechanismsTestWorld world;
        engine::SceneObject& level = world.Build(LevelWithLift(c.lift, c.mover));
        for (const Box& b : c.blocks) world.AddBlock(b.center, b.size);
        engine::SceneObject& platform = world.Find(level, "Platform");
        PlayerController& character = world.AddCharacter<PlayerController>("Character", c.character);
        world.Steps(10);
        Call(platform, "Move");
        float intoLevel = 0, intoLift = 0;
        const double end = world.clock.Now() + 2.5;
        while (world.clock.Now() < end) {
            world.Frames(1);
            for (const Box& b : c.blocks) intoLevel = std::max(intoLevel, Depth(BodyOf(character), b));
            intoLift = std::max(intoLift, Depth(BodyOf(character), LiftOf(platform)));
        }
        EXPECT_LE(intoLevel, TOLERANCE);
        EXPECT_LE(intoLift, TOLERANCE);
        EXPECT_TRUE(character.IsGrounded());
        if (c.ridesOn) {
            EXPECT_NEAR(Feet(character), platform.Position().y + LIFT_HALF_HEIGHT, TOLERANCE);
        }
    }
}

}  // namespace
