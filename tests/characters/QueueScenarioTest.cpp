#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "GameContentScene.h"
#include "characters/BotController.h"
#include "characters/PlayerController.h"
#include "engine/input/InputFrame.h"
#include "engine/input/ScriptedInput.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"

using namespace tagalong;
using tagalong::testing::GameContentScene;

namespace {

// The player runs right, jumps a two-tile wall, waits while the bots catch up, then runs on.
constexpr const char* SCRIPT = R"({"t":0.5,"press":"right"}
{"t":1.8,"press":"jump"}
{"t":2.0,"release":"jump"}
{"t":6.0,"release":"right"}
{"t":18.0,"press":"right"}
{"t":30.0,"release":"right"}
)";
constexpr float WALL_X = 12;

struct QueueRun {
    std::vector<float> positions;   // x and y of the player and the bots, every frame
    float waitingX[4] = {};         // the player and the bots while the player waits
    float finalX[4] = {};
    bool botStoodOnBot = false;
};

QueueRun PlayQueue(uint64_t seed) {
    GameContentScene game;
    game.scene.GetRandom().Seed(seed);
    game.scene.AddSystem<engine::InputFrame>(engine::Input::Of(game.scene));
    std::istringstream script(SCRIPT);
    game.scene.AddSystem<engine::ScriptedInput>(engine::Input::Of(game.scene), game.clock,
                                                std::make_shared<const engine::InputScript>(engine::InputScript::Parse(script, "queue.jsonl")));
    // A floor of tiles with its top at y = 0, and on it a wall of two tiles centred on WALL_X.
    constexpr int FLOOR_TILES = 260, WALL_COLUMN = 21;
    engine::SolidGrid cells(FLOOR_TILES, 3);
    for (int x = 0; x < FLOOR_TILES; ++x) cells.SetSolid(x, 0);
    cells.SetSolid(WALL_COLUMN, 1);
    cells.SetSolid(WALL_COLUMN, 2);
    game.Tiles({WALL_X - 0.5f - WALL_COLUMN, -1}, cells);

    // Spawned like the roster does: the player at the spawn point, the bots in a row to its left.
    const engine::Vec2 spawn{0, 0.5f};
    auto& player = game.Spawn<PlayerController>("templates/characters/player.json", spawn);
    const char* botTemplates[] = {"templates/characters/pip.json", "templates/characters/moss.json",
                                  "templates/characters/ember.json"};
    std::vector<BotController*> bots;
    for (int i = 0; i < 3; ++i)
        bots.push_back(&game.Spawn<BotController>(botTemplates[i], {spawn.x - 1.5f * (i + 1), spawn.y}));
    // A simple chain: each bot follows the one ahead of it.
    bots[0]->SetTarget(&player);
    bots[1]->SetTarget(bots[0]);
    bots[2]->SetTarget(bots[1]);

    QueueRun run;
    const Character* all[] = {&player, bots[0], bots[1], bots[2]};
    while (game.clock.Now() < 30) {
        game.loop.RunFrame();
        for (int i = 0; i < 4; ++i) {
            const engine::Vec3 p = all[i]->Owner().Position();
            run.positions.push_back(p.x);
            run.positions.push_back(p.y);
            if (game.clock.Frames() == 8 * 60) run.waitingX[i] = p.x;
            run.finalX[i] = p.x;
        }
        for (BotController* bot : bots)
            if (auto* below = dynamic_cast<BotController*>(bot->GetCharacterOnDown()); below && bot->IsGrounded())
                run.botStoodOnBot = true;
    }
    return run;
}

TEST(QueueScenario, BotsFollowInAQueueJumpTheWallAndStandOnEachOther) {
    const QueueRun run = PlayQueue(42);
    // While the player waits, the bots stand in order behind it, each clear of the one ahead and
    // within the follow distance of it, all past the wall.
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(run.waitingX[i], WALL_X + 1);
        const float gap = run.waitingX[i - 1] - run.waitingX[i];
        EXPECT_GT(gap, 1);
        EXPECT_LE(gap, 3.2f);
    }
    EXPECT_TRUE(run.botStoodOnBot);
    // When the player runs on, the bots keep up with it.
    for (int i = 1; i < 4; ++i) EXPECT_LT(run.finalX[0] - run.finalX[i], 6) << i;
}

TEST(QueueScenario, SameSeedAndScriptGiveTheSamePositionsStepForStep) {
    const QueueRun first = PlayQueue(42);
    const QueueRun second = PlayQueue(42);
    ASSERT_EQ(first.positions.size(), second.positions.size());
    EXPECT_TRUE(first.positions == second.positions);
}

// The player runs with the bots at its heels to a wall too tall to jump and keeps pushing against
// it. The bots must stop in a row on the floor behind it, not hop at the wall or pile onto heads.
TEST(QueueScenario, BotsQueueOnTheFloorBeforeATallWallAndStayThere) {
    for (const uint64_t seed : {uint64_t{1}, uint64_t{42}}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        GameContentScene game;
        game.scene.GetRandom().Seed(seed);
        game.scene.AddSystem<engine::InputFrame>(engine::Input::Of(game.scene));
        std::istringstream script(R"({"t":0.2,"press":"right"})");
        game.scene.AddSystem<engine::ScriptedInput>(
            engine::Input::Of(game.scene), game.clock, std::make_shared<const engine::InputScript>(engine::InputScript::Parse(script, "wall.jsonl")));
        constexpr int WIDTH = 40, WALL_COLUMN = 20;
        engine::SolidGrid cells(WIDTH, 8);
        for (int x = 0; x < WIDTH; ++x) cells.SetSolid(x, 0);
        for (int y = 1; y < 8; ++y) cells.SetSolid(WALL_COLUMN, y);
        constexpr float WALL_FACE = 10;
        game.Tiles({WALL_FACE - WALL_COLUMN, -1}, cells);

        auto& player = game.Spawn<PlayerController>("templates/characters/player.json", {0, 0.5f});
        const char* botTemplates[] = {"templates/characters/pip.json", "templates/characters/moss.json",
                                      "templates/characters/ember.json"};
        std::vector<BotController*> bots;
        for (int i = 0; i < 3; ++i) bots.push_back(&game.Spawn<BotController>(botTemplates[i], {-1.5f * (i + 1), 0.5f}));
        bots[0]->SetTarget(&player);
        bots[1]->SetTarget(bots[0]);
        bots[2]->SetTarget(bots[1]);

        game.loop.RunUntil(3);
        ASSERT_NEAR(player.Owner().Position().x, WALL_FACE - 0.3f, 0.05f);
        float ahead = player.Owner().Position().x;
        for (BotController* bot : bots) {
            SCOPED_TRACE(bot->Owner().Name());
            EXPECT_NEAR(bot->Owner().Position().y, 0.5f, 0.02f);
            EXPECT_EQ(bot->GetCharacterOnDown(), nullptr);
            EXPECT_LT(bot->Owner().Position().x, ahead - 0.5f);   // in order, each clear of the one ahead
            ahead = bot->Owner().Position().x;
        }

        // From now on a bot leaves the floor only to climb onto the one it follows: it then rises
        // and lands, and may stay on that head. Nothing else moves it up or down.
        struct Watch {
            bool climbed = false;          // since it last stood on the floor
            int framesOnHeadUnclimbed = 0;
        };
        Watch watch[3];
        while (game.clock.Now() < 15) {
            game.loop.RunFrame();
            for (int i = 0; i < 3; ++i) {
                BotController& bot = *bots[i];
                SCOPED_TRACE(::testing::Message() << bot.Owner().Name() << " at " << game.clock.Now() << " s");
                const bool onHead = bot.GetCharacterOnDown() != nullptr;
                if (bot.IsJumpingToCharacter()) watch[i].climbed = true;
                else if (bot.IsGrounded() && !onHead) watch[i].climbed = false;
                if (!watch[i].climbed) {
                    ASSERT_EQ(bot.GetVelocity().y, 0);
                }
                watch[i].framesOnHeadUnclimbed = onHead && !watch[i].climbed ? watch[i].framesOnHeadUnclimbed + 1 : 0;
                ASSERT_LT(watch[i].framesOnHeadUnclimbed, 30);
            }
        }
    }
}

TEST(CharacterTemplates, CharactersWalkThroughEachOtherWithoutShovingAndFaceTheirWay) {
    GameContentScene game;
    game.Block({0, -0.5f}, {60, 1});
    auto& rightward = game.Spawn<BotController>("templates/characters/pip.json", {0, 0.5f});
    auto& leftward = game.Spawn<BotController>("templates/characters/moss.json", {3, 0.5f});
    rightward.MoveToPosition({6, 0, 0});
    leftward.MoveToPosition({-3, 0, 0});
    game.loop.RunUntil(2);
    EXPECT_NEAR(rightward.Owner().Position().x, 6, 0.5f);
    EXPECT_NEAR(leftward.Owner().Position().x, -3, 0.5f);
    EXPECT_NEAR(rightward.Owner().Position().y, 0.5f, 0.02f);   // passed at floor level, no hop
    EXPECT_NEAR(leftward.Owner().Position().y, 0.5f, 0.02f);
    // Each faces the way it walked, on the sprite that hangs from its feet.
    EXPECT_FALSE(rightward.Owner().FindChild("Sprite")->GetComponent<engine::SpriteRenderer>()->flipX);
    EXPECT_TRUE(leftward.Owner().FindChild("Sprite")->GetComponent<engine::SpriteRenderer>()->flipX);
}

}  // namespace
