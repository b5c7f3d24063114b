// The whole catalogue played headless by the automated player, as `--headless --autoplay` plays it:
// the boot scene, the game screen opened on level 1, the virtual clock, no drawing. Reports game seconds per
// wall second and the mean frame time (physics steps and all) of the busiest level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "app/RegisterTypes.h"
#include "core/GameData.h"
#include "core/GameScreenEvents.h"
#include "engine/input/InputFrame.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/scene/Content.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenSystem.h"
#include "game/AutoPlayer.h"
#include "game/LevelsManager.h"
#include "ui/UIManagerAbstract.h"

using namespace tagalong;

namespace {

void BM_AutoplayWholeCatalogue(benchmark::State& state) {
    engine::Content::SetRoot(TAGALONG_CONTENT_DIR);
    const engine::PhysicsSettings physics = engine::PhysicsSettings::Load();
    engine::Layers::Close();
    RegisterTypes();
    engine::EngineContext content;   // loaded once, as one run of the game loads it; nothing saved
    content.Prefs().Open({});
    double gameSeconds = 0, wallSeconds = 0, busiestStep = 0;
    for (auto _ : state) {
        engine::VirtualClock clock;
        engine::Scene scene(clock, content);
        scene.GetRandom().Seed(1);
        scene.AddSystem<engine::InputFrame>(engine::Input::Of(scene));
        physics.ApplyTo(scene.AddSystem<engine::PhysicsWorld>());
        scene.AddSystem<engine::TweenSystem>();
        scene.LoadScene(content.Templates().Load("scenes/boot.json"));
        const int levels = static_cast<int>(LevelsManager::Instance(&scene)->Levels.size());
        scene.CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
        GameData(content.Prefs()).SetLastPlayedLevelIndex(0);
        UIManagerAbstract::Instance(&scene)->OpenScreen(ScreenId::Game, true);
        int finished = 0;
        engine::Subscription onFinish = GameScreenEvents::FinishedGameEvent.Subscribe([&finished](auto&) { ++finished; });
        engine::FrameLoop loop(scene, false);
        // Frame time per physics step, per level: from one finish to the next.
        auto levelStart = std::chrono::steady_clock::now();
        long stepsAtStart = scene.PhysicsStepCount();
        const auto start = levelStart;
        for (int seen = 0; finished < levels && clock.Now() < 120.0 * levels;) {
            loop.RunFrame();
            if (finished == seen) continue;
            seen = finished;
            const auto now = std::chrono::steady_clock::now();
            const long steps = scene.PhysicsStepCount() - stepsAtStart;
            if (steps > 0)
                busiestStep = std::max(busiestStep, std::chrono::duration<double>(now - levelStart).count() / double(steps));
            levelStart = now;
            stepsAtStart = scene.PhysicsStepCount();
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += clock.Now();
        if (finished < levels) state.SkipWithError("a level was not finished");
        scene.Quit();
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / std::max(wallSeconds, 1e-9);
    state.counters["busiest_level_step_us"] = busiestStep * 1e6;
}

}  // namespace

// One play-through a process: the game's managers are gone for good once the application quits.
BENCHMARK(BM_AutoplayWholeCatalogue)->Unit(benchmark::kMillisecond)->Iterations(1);
