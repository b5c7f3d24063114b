#include <gtest/gtest.h>

#include <algorithm>

#include "GameContentScene.h"
#include "characters/BotController.h"
#include "characters/PlayerController.h"

using namespace tagalong;
using tagalong::testing::GameContentScene;

namespace {

// Ground of unit tiles with its top at y = 0 and a wall `height` tiles tall whose left face is at x = 5.
void FloorWithWall(GameContentScene& game, int height) {
    constexpr int WIDTH = 30, WALL_COLUMN = 15;
    // Five rows hold the floor in row 0 and a wall of at most four tiles above it.
    engine::SolidGrid cells(WIDTH, 5);
    for (int x = 0; x < WIDTH; ++x) cells.SetSolid(x, 0);
    for (int y = 1; y <= height; ++y) cells.SetSolid(WALL_COLUMN, y);
    // The origin puts column 15 at x = 5 and the top of row 0 at y = 0. The floor then runs from x
    // = -10 to 20, with room on both sides of the wall.
    game.Tiles({5.f - WALL_COLUMN, -1}, cells);
}

constexpr float WALL_FACE = 5;
constexpr float HALF_WIDTH = 0.3f;   // of a character's body

TEST(BotsAtWalls, ABotWithNothingToDoBesideAWallNeverHops) {
    enum class Idle { TargetClose, HeldInPlace };
    struct Case {
        const char* name;
        Idle idle;
    };
    const Case cases[] = {
        {"its target stands close by", Idle::TargetClose},
        {"sent to where it already stands", Idle::HeldInPlace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameContentScene game;
        FloorWithWall(game, 2);   // a wall it could jump, so only the box keeps it down
        // The centre is at x = 4.69, which leaves a gap of 0.01 between the body and the wall.
        const engine::Vec2 besideWall{WALL_FACE - HALF_WIDTH - 0.01f, 0.5f};
        auto& bot = game.Spawn<BotController>("templates/characters/pip.json", besideWall);
        auto& player = game.Spawn<PlayerController>("templates/characters/player.json", {besideWall.x - 2, 0.5f});
        if (c.idle == Idle::TargetClose) bot.SetTarget(&player);
        else bot.MoveToPosition({besideWall.x, 0.5f, 0});
        float highest = 0;
        while (game.clock.Now() < 5) {
            game.loop.RunFrame();
            highest = std::max(highest, bot.Owner().Position().y);
        }
        // A bot at rest has its centre at 0.5, so 0.02 allows for contact settling but not for a
        // hop.
        EXPECT_LT(highest, 0.52f);
        EXPECT_NEAR(bot.Owner().Position().x, besideWall.x, 0.02f);
    }
}

TEST(BotsAtWalls, AWalkingBotJumpsWhatItCanClearAndStandsBeforeAWallItCannot) {
    struct Case {
        int wallHeight;
        bool getsOver;
    };
    const Case cases[] = {{1, true}, {2, true}, {3, false}, {4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "wall of " << c.wallHeight);
        GameContentScene game;
        FloorWithWall(game, c.wallHeight);
        auto& bot = game.Spawn<BotController>("templates/characters/moss.json", {0, 0.5f});
        // The goal lies behind the wall, which fills x from 5 to 6, so the bot cannot reach it
        // without getting over.
        bot.MoveToPosition({10, 0.5f, 0});
        float highest = 0;
        while (game.clock.Now() < 4) {
            game.loop.RunFrame();
            highest = std::max(highest, bot.Owner().Position().y);
        }
        if (c.getsOver) {
            EXPECT_NEAR(bot.Owner().Position().x, 10, 0.5f);
        } else {
            // It waits on the floor in front of the wall instead of hopping at it.
            EXPECT_LT(bot.Owner().Position().x, WALL_FACE - HALF_WIDTH);
            // The lower bound shows that the bot really walked up to the wall rather than staying
            // near its start at x = 0.
            EXPECT_GT(bot.Owner().Position().x, WALL_FACE - 1.5f);
            EXPECT_LT(highest, 0.52f);
            EXPECT_TRUE(bot.IsGrounded());
        }
    }
}

}  // namespace

namespace {

// A ledge 3 high whose edge is a gap of `gap` tiles short of a wall too tall to jump (a lintel
// hanging to the ledge's height over the gap, with room under it): the way on is down the gap.
TEST(BotsAtWalls, ABotWalksOffALedgeTowardAWallBeyondTheDropAndStandsWhereTheLedgeMeetsIt) {
    struct Case {
        int gap;
        bool dropsDown;
    };
    const Case cases[] = {{1, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        GameContentScene game;
        constexpr int WIDTH = 30, LEDGE_END = 10;   // columns 0..9 are the ledge: its edge at x 10
        engine::SolidGrid cells(WIDTH, 12);
        for (int x = 0; x < WIDTH; ++x) cells.SetSolid(x, 0);
        for (int x = 0; x < LEDGE_END; ++x)
            for (int y = 1; y <= 3; ++y) cells.SetSolid(x, y);
        for (int y = 4; y < 12; ++y) cells.SetSolid(LEDGE_END + c.gap, y);   // the lintel, its foot at the ledge's top
        game.Tiles({0, -1}, cells);
        auto& bot = game.Spawn<BotController>("templates/characters/pip.json", {7, 3.5f});
        bot.MoveToPosition({20, 0.5f, 0});
        while (game.clock.Now() < 6) game.loop.RunFrame();
        const engine::Vec3 at = bot.Owner().Position();
        if (c.dropsDown) {
            EXPECT_NEAR(at.y, 0.5f, 0.05f) << "down on the floor";
            EXPECT_NEAR(at.x, 20, 0.6f) << "and on under the lintel";
        } else {
            EXPECT_NEAR(at.y, 3.5f, 0.05f) << "still on the ledge";
            EXPECT_LT(at.x, LEDGE_END - HALF_WIDTH + 0.01f);
        }
    }
}

}  // namespace
