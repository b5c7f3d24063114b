#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CharacterTestWorld.h"
#include "characters/BotController.h"
#include "characters/PlayerController.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"

using namespace tagalong;
using tagalong::testing::CharacterTestWorld;

namespace {

// Three outcomes are told apart: beyond the follow distance the bot walks toward the target,
// within the copy distance it takes the target's direction, and between the two it stands. The
// cases place the copy limit between 2 and 2.8 and the follow limit between 2.8 and 3.5. A target
// 2 right and 2 up is about 2.83 away in a straight line, too far to copy, yet its horizontal
// distance of 2 is too short to walk.
TEST(BotController, FollowRulesUseHorizontalDistanceToWalkAndStraightLineDistanceToCopy) {
    struct Case {
        const char* name;
        float dx, dy, targetDirection;
        float expected;
    };
    const Case cases[] = {
        {"far right: walk right", 3.5f, 0, 0, 1},
        {"far left: walk left", -3.5f, 0, 1, -1},
        {"far right and high above: still walk right", 3.5f, 5, -1, 1},
        {"near, target moving right: copy", 2, 0, 1, 1},
        {"near on the left, target moving right: copy", -2, 0, 1, 1},
        {"near, target moving left: copy", 2, 0, -1, -1},
        {"near, target moving slightly right: copy", -1, 0, 0.3f, 1},
        {"2 right and 2 up, moving right: too far to copy", 2, 2, 1, 0},
        {"between copy and follow distance, standing: stand", 2.8f, 0, 0, 0},
        {"between copy and follow distance, moving: stand", 2.8f, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterTestWorld world;
        auto& bot = world.AddCharacter<BotController>("Bot", {0, 10});
        auto& target = world.AddCharacter<BotController>("Target", {c.dx, 10 + c.dy});
        target.SetMovementDirectionX(c.targetDirection);
        bot.SetMovementDirectionX(0.5f);   // any decision overwrites it
        bot.SetTarget(&target);
        world.scene.RunStarts();
        // One round of callbacks makes one decision. No physics step runs in between, so the
        // distances are still those of the case, and no floor is needed.
        world.scene.RunFrameCallbacks(1.0 / 60);
        EXPECT_EQ(bot.GetMoveDirection().x, c.expected);
    }
}

TEST(BotController, JumpsOnlyGroundedAndOnlyOverSolidNonCharacterObstacles) {
    enum class Obstacle { Wall, Character, TriggerArea };
    struct Case {
        const char* name;
        Obstacle obstacle;
        bool grounded;
        bool jumps;
    };
    const Case cases[] = {
        {"wall ahead, grounded", Obstacle::Wall, true, true},
        {"wall ahead, airborne", Obstacle::Wall, false, false},
        {"character ahead", Obstacle::Character, true, false},
        {"trigger area ahead", Obstacle::TriggerArea, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterTestWorld world;
        world.AddBlock({0, -0.5f}, {40, 1});
        const float y = c.grounded ? 0.5f : 4.f;
        auto& bot = world.AddCharacter<BotController>("Bot", {0, y});
        auto& far = world.AddCharacter<BotController>("FarTarget", {15, 0.5f});
        // The grounded bot gets 20 steps to settle and find the floor. The airborne one gets none,
        // so it enters the loop still at its height of 4.
        world.Steps(c.grounded ? 20 : 0);
        switch (c.obstacle) {
            case Obstacle::Wall: world.AddBlock({1.3f, y}, {0.4f, 3}); break;
            case Obstacle::Character: world.AddCharacter<BotController>("Standing", {1.2f, y}); break;
            case Obstacle::TriggerArea:
                // The area has the size and place of the wall; its layer and the trigger flag are
                // the differences that must prevent the jump.
                world.AddBlock({1.3f, y}, {0.4f, 3}, world.interactiveLayer)
                    .GetComponent<engine::Collider>()->isTrigger = true;
                break;
        }
        bot.SetTarget(&far);
        float fastestRise = 0;
        // Four frames are enough for an airborne bot to decide while it is still well above the
        // floor.
        for (int frame = 0; frame < (c.grounded ? 30 : 4); ++frame) {
            world.Frames(1);
            fastestRise = std::max(fastestRise, bot.GetVelocity().y);
        }
        // A jump is recognised by its peak upward speed. Half the jump force leaves room for
        // gravity slowing the bot before the first sample, and ignores small contact movements.
        EXPECT_EQ(fastestRise > world.movement.JumpForce / 2, c.jumps) << "fastest rise " << fastestRise;
    }
}

// Reads the jump request that the bot's decisions arm for the coming physics step.
struct ProbedBot : BotController {
    bool JumpArmed() const { return _isJump; }
    void ArmJump() { _isJump = true; }
};

TEST(BotController, AWallAheadArmsNoJumpOnceTheGroundHasGoneFromUnderTheBot) {
    CharacterTestWorld world;
    engine::SceneObject& floor = world.AddBlock({0, -0.5f}, {40, 1});
    auto& bot = world.AddCharacter<ProbedBot>("Bot", {0, 0.5f});
    auto& far = world.AddCharacter<BotController>("FarTarget", {15, 0.5f});
    world.AddBlock({1.3f, 0.5f}, {0.4f, 3});
    world.Steps(20);
    // Without this the test would prove nothing, since a bot that never found ground arms no jump
    // anyway.
    ASSERT_TRUE(bot.IsGrounded());
    bot.SetTarget(&far);
    // The latest physics step found ground; the floor goes before the bot decides.
    floor.SetActive(false);
    // The callbacks run without a physics step, so the grounded state from the last step is out of
    // date. The bot must look for ground again as part of its decision, or it would arm a jump in
    // the air.
    world.scene.RunFrameCallbacks(1 / 60.0);
    EXPECT_FALSE(bot.JumpArmed());
    EXPECT_FALSE(bot.IsGrounded());
}

// The player's forgiving jumps are its own: a bot asked to jump, with the shipped movement settings
// or with the forgiveness zeroed, moves the same step for step, and jumps only from the ground.
TEST(BotController, JumpsOnlyFromTheGroundWithOrWithoutThePlayersForgivingJumps) {
    enum class When { Standing, AfterWalkingOff, BeforeLanding };
    struct Run {
        std::vector<float> heights;
        std::vector<bool> grounded;
        float fastestRise = 0;
    };
    // A ledge with its top at 0 and its edge at x = 0, and a floor 3 lower on its right.
    auto play = [](When when, int armStep, bool forgiving) {
        CharacterTestWorld world;
        if (!forgiving) {
            world.movement.JumpBufferTime = 0;
            world.movement.CoyoteTime = 0;
            world.movement.JumpCutFactor = 1;
        }
        world.AddBlock({-10, -0.5f}, {20, 1});
        world.AddBlock({10, -3.5f}, {20, 1});
        const engine::Vec2 start = when == When::Standing ? engine::Vec2{-5, 0.5f}
                                   : when == When::AfterWalkingOff ? engine::Vec2{-1, 0.5f}
                                                                   : engine::Vec2{5, 1};
        auto& bot = world.AddCharacter<ProbedBot>("Bot", start);
        if (when == When::AfterWalkingOff) bot.SetMovementDirectionX(1);
        Run run;
        for (int step = 0; step < 100; ++step) {
            if (step == armStep) bot.ArmJump();
            world.Steps(1);
            run.heights.push_back(bot.Owner().Position().y);
            run.grounded.push_back(bot.IsGrounded());
            if (step >= armStep) run.fastestRise = std::max(run.fastestRise, bot.GetVelocity().y);
        }
        return run;
    };
    struct Case {
        const char* name;
        When when;
        bool jumps;
    };
    const Case cases[] = {
        {"standing", When::Standing, true},
        {"two steps after walking off a ledge", When::AfterWalkingOff, false},
        {"three steps before landing", When::BeforeLanding, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Run dry = play(c.when, -1, true);
        const auto firstStep = [&](bool grounded) {
            return static_cast<int>(std::find(dry.grounded.begin() + 1, dry.grounded.end(), grounded) - dry.grounded.begin());
        };
        int arm = 20;
        if (c.when == When::AfterWalkingOff) arm = firstStep(false) + 2;
        if (c.when == When::BeforeLanding) arm = firstStep(true) - 3;
        const Run forgiving = play(c.when, arm, true);
        EXPECT_EQ(forgiving.heights, play(c.when, arm, false).heights);
        EXPECT_EQ(forgiving.fastestRise, c.jumps ? CharacterTestWorld().movement.JumpForce : 0);
    }
}

TEST(BotController, WalksToAPositionAndHoldsThereIgnoringItsTarget) {
    CharacterTestWorld world;
    world.AddBlock({0, -0.5f}, {60, 1});
    auto& bot = world.AddCharacter<BotController>("Bot", {0, 0.5f});
    auto& leftTarget = world.AddCharacter<BotController>("Target", {-20, 0.5f});
    bot.SetTarget(&leftTarget);
    // The position is to the right and the target to the left, so walking right shows which of
    // them wins. The height of 3 is out of reach on the flat floor, and arrival is judged by x
    // alone.
    bot.MoveToPosition({5, 3, 7});
    world.RunSeconds(3);
    const float tolerance = world.botSettings.CharacterSize.x;
    EXPECT_NEAR(bot.Owner().Position().x, 5, tolerance);
    for (int i = 0; i < 120; ++i) {
        world.Frames(1);
        ASSERT_NEAR(bot.Owner().Position().x, 5, tolerance);
        ASSERT_EQ(bot.GetMoveDirection().x, 0);
    }
    // The target set at the start is still in force, so no new SetTarget call is needed for the
    // bot to turn back.
    bot.StopMoveToPosition();
    world.RunSeconds(0.5);
    EXPECT_EQ(bot.GetMoveDirection().x, -1);   // following again, toward the target on the left
}

TEST(BotController, NeverClimbsOntoThePlayer) {
    CharacterTestWorld world;
    world.scene.GetRandom().Seed(7);
    world.botSettings.MinCountdownToJump = 0.2f;
    world.botSettings.MaxCountdownToJump = 0.4f;
    world.AddBlock({0, -0.5f}, {40, 1});
    auto& player = world.AddCharacter<PlayerController>("Player", {0, 0.5f});
    auto& bot = world.AddCharacter<BotController>("Bot", {-1, 0.5f});
    bot.SetTarget(&player);
    for (int frame = 0; frame < 5 * 60; ++frame) {
        world.Frames(1);
        ASSERT_FALSE(bot.IsJumpingToCharacter()) << "frame " << frame;
        ASSERT_LE(bot.GetVelocity().y, 0) << "frame " << frame;
    }
    EXPECT_NE(bot.GetCharacterOnDown(), &player);
}

// Two bots stacked on the floor and a third that wants to climb them, attempts due quickly.
struct ClimbingBots : ::testing::Test {
    CharacterTestWorld world;
    BotController* bottom = nullptr;
    BotController* top = nullptr;
    BotController* climber = nullptr;

    void SetUp() override {
        world.scene.GetRandom().Seed(3);
        world.botSettings.MinCountdownToJump = 0.5f;
        world.botSettings.MaxCountdownToJump = 0.5f;
        world.AddBlock({0, -0.5f}, {40, 1});
        bottom = &world.AddCharacter<BotController>("Bottom", {0, 0.5f});
        top = &world.AddCharacter<BotController>("Top", {0, 1.55f});
        climber = &world.AddCharacter<BotController>("Climber", {-1.5f, 0.5f});
        world.Steps(20);
        ASSERT_EQ(bottom->GetCharacterOnTop(), top);
    }
    void RunUntilClimbing() {
        for (int frame = 0; frame < 120 && !climber->IsJumpingToCharacter(); ++frame) world.Frames(1);
        ASSERT_TRUE(climber->IsJumpingToCharacter());
    }
};

TEST_F(ClimbingBots, ClimberReachesTheTopOfTheStackBeforeTheCutOff) {
    climber->SetTarget(bottom);
    // The latest moment a climb may still be running: the full wait for the attempt plus the time
    // allowed for it. The target is Bottom, but success means standing on Top, the upper end of
    // the stack.
    const double cutOff = world.clock.Now() + world.botSettings.MaxCountdownToJump + world.botSettings.StopJumpCountdown;
    bool reachedTop = false;
    while (world.clock.Now() < cutOff && !reachedTop) {
        world.Frames(1);
        reachedTop = climber->GetCharacterOnDown() == top && climber->IsGrounded();
    }
    EXPECT_TRUE(reachedTop);
    world.RunSeconds(1);
    EXPECT_FALSE(climber->IsJumpingToCharacter());
    EXPECT_EQ(top->GetCharacterOnTop(), climber);
}

TEST_F(ClimbingBots, WalkingToAPositionEndsTheClimbAndTakesOverAtOnce) {
    climber->SetTarget(bottom);
    RunUntilClimbing();
    climber->MoveToPosition({-8, 0, 0});
    // The direction must change within the call itself, before another step or frame; the climbing
    // flag is checked only after one of each.
    EXPECT_EQ(climber->GetMoveDirection().x, -1);
    world.Steps(1);
    world.scene.RunFrameCallbacks(1.0 / 60);
    EXPECT_FALSE(climber->IsJumpingToCharacter());
    world.RunSeconds(3);
    EXPECT_NEAR(climber->Owner().Position().x, -8, world.botSettings.CharacterSize.x);
}

TEST_F(ClimbingBots, BotStandingOnAnotherMakesNoClimbingAttempts) {
    top->SetTarget(climber);   // a target, but Top already stands on Bottom
    climber->SetTarget(nullptr);
    for (int frame = 0; frame < 3 * 60; ++frame) {
        world.Frames(1);
        ASSERT_FALSE(top->IsJumpingToCharacter()) << "frame " << frame;
    }
    EXPECT_EQ(top->GetCharacterOnDown(), bottom);
}

}  // namespace
