#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterTestWorld.h"
#include "characters/BotController.h"
#include "characters/PlayerController.h"
#include "core/GameScreenEvents.h"
#include "engine/log/Log.h"

using namespace tagalong;
using tagalong::testing::CharacterTestWorld;

namespace {

// Directions from 0 up to and including 0.01 leave the sprite as it was: 0.005 with a flipped
// sprite stays flipped, and 0 keeps either facing. Only 0.02 and 1 turn it right here, while even
// -0.0001 turns it left.
TEST(Character, FacingTurnsRightAbovePointZeroOneAndLeftBelowZero) {
    struct Case {
        float direction;
        bool flippedBefore;
        bool flippedAfter;
    };
    const Case cases[] = {
        {1, true, false},      {0.02f, true, false},  {0.01f, true, true},  {0.005f, true, true},
        {0, true, true},       {0, false, false},     {-0.0001f, false, true}, {-1, false, true},
        {0.01f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "direction " << c.direction << ", flipped before " << c.flippedBefore);
        // A new world for each case keeps the facing and motion of one case out of the next.
        CharacterTestWorld world;
        auto& bot = world.AddCharacter<BotController>("Bot", {0, 5});
        auto* sprite = bot.GetComponent<engine::SpriteRenderer>();
        sprite->flipX = c.flippedBefore;
        bot.SetMovementDirectionX(c.direction);
        world.Steps(1);
        EXPECT_EQ(sprite->flipX, c.flippedAfter);
    }
}

TEST(Character, SwitchStateFiresTheTriggerOnEveryCallEvenWhenUnchanged) {
    CharacterTestWorld world;
    auto& bot = world.AddCharacter<BotController>("Bot", {0, 5});
    // Runs the starts without a physics step, so the single idle trigger counted below can only
    // come from the start.
    world.scene.RunStarts();
    auto* animator = bot.GetComponent<engine::Animator>();
    EXPECT_EQ(animator->TriggerCount(Character::IDLE_TRIGGER), 1);   // from the start
    bot.SwitchState(Character::State::Run);
    bot.SwitchState(Character::State::Run);
    EXPECT_EQ(animator->TriggerCount(Character::RUN_TRIGGER), 2);
    // A value with no trigger of its own is still stored as the current state, but fires nothing,
    // so the last trigger remains the run one.
    bot.SwitchState(static_cast<Character::State>(7));
    EXPECT_EQ(static_cast<int>(bot.GetCurrentState()), 7);
    EXPECT_EQ(animator->LastTrigger(), Character::RUN_TRIGGER);
}

TEST(Character, MissingAnimatorIsReportedAtStartAndTheCharacterStillMoves) {
    CharacterTestWorld world;
    world.AddBlock({0, -0.5f}, {20, 1});
    auto& bot = world.AddCharacter<BotController>("Bot", {0, 0.5f});
    // AddCharacter has already set the animator, and starts have not run yet, so clearing it here
    // is what the start will see.
    bot.Animator = nullptr;
    std::vector<std::string> errors;
    const int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Error) errors.emplace_back(message);
    });
    bot.SetMovementDirectionX(1);
    world.Steps(10);
    // The listener captures a local vector by reference, so it has to be removed before that
    // vector goes out of scope.
    engine::Log::RemoveListener(listener);
    // Comparing the whole list also proves that the error is logged once, not on each of the ten
    // steps.
    EXPECT_EQ(errors, std::vector<std::string>{"Animator is null. Working is impossible"});
    EXPECT_GT(bot.Owner().Position().x, 0.5f);
}

TEST(Character, StackingQueriesSkipTheCharacterItselfAndTakeTheFirstFound) {
    CharacterTestWorld world;
    world.AddBlock({0, -0.5f}, {20, 1});
    auto& lower = world.AddCharacter<BotController>("Lower", {0, 0.5f});
    auto& first = world.AddCharacter<BotController>("First", {0, 1.55f});
    // Lower's check point is 0.5 + 1.3 = 1.8 high at x = 0. First covers heights 1.05 to 2.05 and
    // Second 1.15 to 2.15, and both span x = 0, so both are candidates and the one added first is
    // expected.
    auto& second = world.AddCharacter<BotController>("Second", {0.2f, 1.65f});
    world.Steps(1);
    EXPECT_EQ(lower.GetCharacterOnTop(), &first);
    EXPECT_EQ(second.GetCharacterOnDown(), &lower);
    EXPECT_EQ(lower.GetCharacterOnDown(), nullptr);

    // With the box on its own position, the character's own trigger area is in it.
    world.botSettings.CheckUpCharacterPoint = {0, 0};
    world.botSettings.OverlapBoxSize = {0.5f, 0.5f};
    // First's centre, about (0, 1.55), lies in its own area and in Second's, so the query must
    // pass over First itself to find Second.
    EXPECT_EQ(first.GetCharacterOnTop(), &second);
}

struct PlayerCharacterTest : ::testing::Test {
    CharacterTestWorld world;
    // Start and stop are raised with no step between them, so the request has to outlast the
    // release until the next physics step.
    void PressJump() {
        GameScreenEvents::JumpStartControlEvent.Raise();
        GameScreenEvents::JumpStopControlEvent.Raise();
    }
};

TEST_F(PlayerCharacterTest, CarrierJumpLiftsTheCharacterStandingOnIt) {
    world.AddBlock({0, -0.5f}, {20, 1});
    auto& carrier = world.AddCharacter<PlayerController>("Player", {0, 0.5f});
    auto& rider = world.AddCharacter<BotController>("Rider", {0, 1.55f});
    world.Steps(30);
    ASSERT_TRUE(rider.IsGrounded());
    ASSERT_EQ(carrier.GetCharacterOnTop(), &rider);
    const float riderStart = rider.Owner().Position().y;

    GameScreenEvents::JumpStartControlEvent.Raise();   // held: a tap's cut would leave the rider flying on
    world.Steps(1);
    EXPECT_FLOAT_EQ(carrier.GetVelocity().y, world.movement.JumpForce);
    EXPECT_GT(rider.GetVelocity().y, world.movement.JumpForce * 0.9f);
    world.Steps(15);
    GameScreenEvents::JumpStopControlEvent.Raise();
    EXPECT_GT(rider.Owner().Position().y - riderStart, 1.0f);
    EXPECT_NEAR(rider.Owner().Position().y - carrier.Owner().Position().y, 1.0f, 0.3f);
}

TEST_F(PlayerCharacterTest, SeveralJumpRequestsBetweenTwoStepsGiveOneJump) {
    world.AddBlock({0, -0.5f}, {20, 1});
    auto& player = world.AddCharacter<PlayerController>("Player", {0, 0.5f});
    world.Steps(20);
    ASSERT_TRUE(player.IsGrounded());
    PressJump();
    PressJump();
    PressJump();
    world.Steps(1);
    EXPECT_FLOAT_EQ(player.GetVelocity().y, world.movement.JumpForce);
    // It lands once and stays down: no request is left over.
    int takeOffs = 1;
    // A jump lasts about 2 * 12.5 / 29.43 = 0.85 s, and 150 steps of 0.02 s last 3 s, so a
    // leftover request would have time to show. Gravity lowers the speed on the step after a
    // take-off, so one take-off is not counted twice.
    for (int i = 0; i < 150; ++i) {
        world.Steps(1);
        if (player.GetVelocity().y == world.movement.JumpForce) ++takeOffs;
    }
    EXPECT_EQ(takeOffs, 1);
    EXPECT_TRUE(player.IsGrounded());
}

TEST(Character, TracePayloadNamesTheCharacterAndItsRole) {
    CharacterTestWorld world;
    auto& player = world.AddCharacter<PlayerController>("Hero", {0, 5});
    auto& bot = world.AddCharacter<BotController>("Pip", {2, 5});
    EXPECT_EQ(ToTracePayload(&player), (nlohmann::json{{"name", "Hero"}, {"role", "player"}}));
    EXPECT_EQ(ToTracePayload(&bot), (nlohmann::json{{"name", "Pip"}, {"role", "bot"}}));
    // A null character gives JSON null instead of an object with empty fields.
    EXPECT_TRUE(ToTracePayload(nullptr).is_null());
}

}  // namespace
