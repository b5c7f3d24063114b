#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "characters/BotController.h"
#include "characters/PlayerController.h"
#include "characters/RegisterCharacters.h"
#include "engine/input/Input.h"
#include "engine/input/InputFrame.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/random/Random.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Content.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameLoop.h"

using namespace tagalong;

namespace {

// The player runs right, jumps a two-tile wall, waits while the bots catch up, then runs on.
constexpr const char* SCRIPT = R"({"t":0.5,"press":"right"}
{"t":1.8,"press":"jump"}
{"t":1.9,"release":"jump"}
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

void RegisterComponents() {
    engine::RegisterPhysicsComponents();
    RegisterCharacterComponents();
    if (!engine::ComponentRegistry::IsRegistered("SpriteRenderer"))
        engine::ComponentRegistry::Register<engine::SpriteRenderer>("SpriteRenderer");
    if (!engine::ComponentRegistry::IsRegistered("Animator"))
        engine::ComponentRegistry::Register<engine::Animator>("Animator");
}

QueueRun PlayQueue(uint64_t seed) {
    RegisterComponents();
    engine::Content::SetRoot(TAGALONG_CONTENT_DIR);
    engine::Input::Reset();
    engine::Random::Global().Seed(seed);

    engine::VirtualClock clock;
    engine::Scene scene(clock);
    auto& physics = scene.AddSystem<engine::PhysicsWorld>();
    engine::PhysicsSettings::Load().ApplyTo(physics);
    scene.AddSystem<engine::InputFrame>();
    std::istringstream script(SCRIPT);
    scene.AddSystem<engine::ScriptedInput>(clock, engine::ScriptedInput::Parse(script, "queue.jsonl"));

    const int ground = engine::Layers::Find("Ground");
    auto block = [&](engine::Vec2 center, engine::Vec2 size) {
        engine::SceneObject& o = scene.CreateObject("Block");
        o.SetLayer(ground);
        o.SetPosition({center.x, center.y, 0});
        o.AddComponent<engine::BoxCollider2D>().size = size;
    };
    block({120, -0.5f}, {260, 1});      // the floor, top at y = 0
    block({WALL_X, 1}, {1, 2});         // a wall two tiles high

    // Spawned like the roster does: the player at the spawn point, the bots in a row to its left.
    const engine::Vec3 spawn{0, 0.5f, 0};
    auto& player = *scene.Instantiate(engine::ObjectTemplate::Load("templates/characters/player.json"), spawn, 0)
                        .GetComponent<PlayerController>();
    std::vector<BotController*> bots;
    const char* botTemplates[] = {"templates/characters/pip.json", "templates/characters/moss.json",
                                  "templates/characters/ember.json"};
    for (int i = 0; i < 3; ++i) {
        const engine::Vec3 at{spawn.x - 1.5f * (i + 1), spawn.y, 0};
        bots.push_back(scene.Instantiate(engine::ObjectTemplate::Load(botTemplates[i]), at, 0)
                           .GetComponent<BotController>());
    }
    // A simple chain: each bot follows the one ahead of it.
    bots[0]->SetTarget(&player);
    bots[1]->SetTarget(bots[0]);
    bots[2]->SetTarget(bots[1]);

    QueueRun run;
    engine::FrameLoop loop(scene, false);
    const Character* all[] = {&player, bots[0], bots[1], bots[2]};
    while (clock.Now() < 30) {
        loop.RunFrame();
        for (int i = 0; i < 4; ++i) {
            const engine::Vec3 p = all[i]->Owner().Position();
            run.positions.push_back(p.x);
            run.positions.push_back(p.y);
            if (clock.Frames() == 8 * 60) run.waitingX[i] = p.x;
            run.finalX[i] = p.x;
        }
        for (BotController* bot : bots)
            if (auto* below = dynamic_cast<BotController*>(bot->GetCharacterOnDown()); below && bot->IsGrounded())
                run.botStoodOnBot = true;
    }
    engine::PhysicsWorld::ResetLayerCollisions();
    return run;
}

TEST(QueueScenario, BotsFollowInAQueueJumpTheWallAndStandOnEachOther) {
    const QueueRun run = PlayQueue(42);
    // While the player waits, the bots stand in order behind it, each a little under the follow
    // distance from the one ahead, all past the wall.
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(run.waitingX[i], WALL_X + 1);
        const float gap = run.waitingX[i - 1] - run.waitingX[i];
        EXPECT_GT(gap, 2);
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

}  // namespace
