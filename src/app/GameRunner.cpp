#include "app/GameRunner.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <limits>
#include <memory>
#include <thread>

#include "app/RegisterTypes.h"
#include "app/TraceWriter.h"
#include "app/Version.h"
#include "engine/input/InputFrame.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/scene/Content.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameLoop.h"

namespace tagalong {
namespace {

volatile std::sig_atomic_t g_stopRequested = 0;

extern "C" void RequestStop(int) { g_stopRequested = 1; }

void Fail(const std::string& message) { std::fprintf(stderr, "tagalong: %s\n", message.c_str()); }

}  // namespace

int GameRunner::Run() {
    const bool headless = _options.headless;
    engine::Log::SetMinimumEchoLevel(engine::LogLevel::Warning);
    engine::Content::SetRoot(_options.content);
    engine::Random::Global().Seed(_options.seed);

    std::unique_ptr<engine::Clock> clock;
    if (headless) clock = std::make_unique<engine::VirtualClock>();
    else clock = std::make_unique<engine::RealClock>();

    std::unique_ptr<TraceWriter> trace;
    if (!_options.trace.empty()) {
        std::string error;
        trace = TraceWriter::Open(_options.trace, [&clock] { return clock->Now(); }, error);
        if (!trace) {
            Fail(error);
            return EXIT_USAGE;
        }
        trace->Attach();
    }
    engine::Log::Info(std::string("Tagalong ") + Version() + (headless ? ", headless" : "") + ", seed " +
                      std::to_string(_options.seed));
    engine::Preferences::Global().Open(_options.prefs.empty() ? engine::Preferences::DefaultPath()
                                                               : std::filesystem::path(_options.prefs));
    RegisterTypes();

    const double seconds = _options.seconds.value_or(headless ? Options::HEADLESS_SECONDS
                                                               : std::numeric_limits<double>::infinity());
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    try {
        // Layers are named by the physics settings before any template refers to them.
        const engine::PhysicsSettings physics = engine::PhysicsSettings::Load();
        std::vector<engine::ScriptedInput::Step> script;
        if (!_options.inputs.empty()) script = engine::ScriptedInput::ParseFile(_options.inputs);
        engine::Scene scene(*clock);
        scene.AddSystem<engine::InputFrame>();
        if (!_options.inputs.empty()) scene.AddSystem<engine::ScriptedInput>(*clock, std::move(script));
        physics.ApplyTo(scene.AddSystem<engine::PhysicsWorld>());
        scene.LoadScene(engine::ObjectTemplate::Load(BOOT_SCENE));
        engine::FrameLoop loop(scene, !headless);
        // Until the window exists, a windowed run paces itself to the display's rate.
        constexpr auto FRAME = std::chrono::microseconds(1'000'000 / engine::VirtualClock::FRAMES_PER_SECOND);
        auto nextFrame = std::chrono::steady_clock::now();
        while (!g_stopRequested && clock->Now() + 1e-9 < seconds) {
            loop.RunFrame();
            if (!headless) {
                nextFrame += FRAME;
                std::this_thread::sleep_until(nextFrame);
            }
        }
        scene.Quit();
    } catch (const engine::ContentError& e) {
        Fail(e.what());
        return EXIT_CONTENT;
    } catch (const engine::InputScriptError& e) {
        Fail(e.what());
        return EXIT_USAGE;
    }
    char stoppedAt[64];
    std::snprintf(stoppedAt, sizeof stoppedAt, "Stopped after %.3f s of game time", clock->Now());
    engine::Log::Info(stoppedAt);
    return EXIT_DONE;
}

}  // namespace tagalong
