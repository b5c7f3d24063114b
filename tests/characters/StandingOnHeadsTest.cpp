/*
 * Drops one character onto or beside another and checks when the two count as stacked, then has a
 * stacked pair travel over a step. Both tests place the characters, run the game loop until they
 * settle, and compare GetCharacterOnTop on the lower one with GetCharacterOnDown on the upper one.
 * The two links have to agree.
 */
#include <gtest/gtest.h>

#include "GameContentScene.h"
#include "characters/BotController.h"
#include "characters/PlayerController.h"

using namespace tagalong;
using tagalong::testing::GameContentScene;

namespace {

TEST(StandingOnHeads, OnlyACharacterRightOnTopStandsOnAnother) {
    struct Case {
        const char* name;
        engine::Vec2 offset;   // of the upper character from the lower one
        bool onHead;
    };
    // The lower character rests at y = 0.5 on a floor whose top is y = 0, so an offset of 1.02
    // starts the upper one at 1.52, just above the head.
    const Case cases[] = {
        {"right on top", {0, 1.02f}, true},
        {"on top, a little to the side", {0.25f, 1.02f}, true},
        {"beside it, overlapping a little", {0.5f, 1.02f}, false},
        {"feet at the middle of its body", {0, 0.5f}, false},
        {"feet a third of the way into its body", {0.1f, 0.7f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameContentScene game;
        game.Block({0, -0.5f}, {20, 1});
        auto& lower = game.Spawn<BotController>("templates/characters/pip.json", {0, 0.5f});
        auto& upper = game.Spawn<PlayerController>("templates/characters/player.json",
                                                   {c.offset.x, 0.5f + c.offset.y});
        game.loop.RunUntil(1);
        // Holds in every case: the upper character ends up supported either by the head or by the
        // floor.
        EXPECT_TRUE(upper.IsGrounded());
        EXPECT_EQ(lower.GetCharacterOnTop() == &upper, c.onHead);
        EXPECT_EQ(upper.GetCharacterOnDown() == &lower, c.onHead);
        if (c.onHead) EXPECT_NEAR(upper.Owner().Position().y, 0.5f + c.offset.y, 0.02f);
        else EXPECT_NEAR(upper.Owner().Position().y, 0.5f, 0.02f);   // it fell through to the floor
    }
}

TEST(StandingOnHeads, ABotOnTopRidesAlongAndIsLiftedOverAStep) {
    GameContentScene game;
    engine::SolidGrid cells(30, 2);
    for (int x = 0; x < 30; ++x) cells.SetSolid(x, 0);
    // Column 8 lies at x = -5 + 8 = 3, and its upper tile ends at y = 1, so a character's resting
    // height goes from 0.5 to 1.5.
    for (int x = 8; x < 30; ++x) cells.SetSolid(x, 1);   // a one-tile step up at x = 3
    game.Tiles({-5, -1}, cells);
    auto& carrier = game.Spawn<BotController>("templates/characters/pip.json", {0, 0.5f});
    auto& rider = game.Spawn<BotController>("templates/characters/ember.json", {0, 1.52f});
    game.loop.RunUntil(0.5);
    // The stack must exist before the carrier is sent off, or the later checks would say nothing
    // about riding.
    ASSERT_EQ(carrier.GetCharacterOnTop(), &rider);
    rider.SetTarget(&carrier);
    carrier.MoveToPosition({8, 0, 0});
    game.loop.RunUntil(4);
    EXPECT_NEAR(carrier.Owner().Position().x, 8, 0.5f);
    EXPECT_NEAR(carrier.Owner().Position().y, 1.5f, 0.02f);   // up the step
    EXPECT_EQ(rider.GetCharacterOnDown(), &carrier);
    EXPECT_TRUE(rider.IsGrounded());
    EXPECT_NEAR(rider.Owner().Position().y, carrier.Owner().Position().y + 1, 0.2f);
}

}  // namespace
