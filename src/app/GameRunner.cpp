#include "app/GameRunner.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <thread>

#include "app/AutoTapper.h"
#include "app/CharacterTrace.h"
#include "app/GameAudio.h"
#include "app/GameLanguage.h"
#include "app/GameSettings.h"
#include "app/LevelPlayCheck.h"
#include "app/MapReloader.h"
#include "app/ContentCheck.h"
#include "app/ContentPaths.h"
#include "app/OutputClash.h"
#include "app/Playground.h"
#include "app/RegisterTypes.h"
#include "app/TraceWriter.h"
#include "app/Version.h"
#include "engine/audio/AudioSystem.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/ScriptedPointers.h"
#include "engine/input/InputFrame.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/DisplaySize.h"
#include "engine/platform/OffscreenDisplay.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/SessionRecorder.h"
#include "engine/platform/WindowDisplay.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/random/Random.h"
#include "engine/scene/Content.h"
#include "engine/scene/DisplaySettings.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Layers.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Clock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/tween/TweenSystem.h"
#include "core/GameData.h"
#include "game/AutoPlayer.h"
#include "game/CharactersManager.h"
#include "game/LevelsManager.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/EventsFile.h"
#include "sdk/ads/AdSdk.h"
#include "themes/ThemeManager.h"
#include "ui/UIManagerAbstract.h"

namespace tagalong {
namespace {

volatile std::sig_atomic_t g_stopRequested = 0;

extern "C" void RequestStop(int) { g_stopRequested = 1; }

void Fail(const std::string& message) { std::fprintf(stderr, "tagalong: %s\n", message.c_str()); }

// The file --ads names, else the content's own settings, else the SDK's defaults.
sdk::ads::AdSettings LoadAdSettings(const std::string& file) {
    if (!file.empty()) return sdk::ads::AdSettings::Load(file, true);
    if (std::filesystem::exists(engine::Content::Resolve(sdk::ads::AdSettings::FILE)))
        return sdk::ads::AdSettings::Load(sdk::ads::AdSettings::FILE, false);
    return {};
}

}  // namespace

// What a started run holds. The scene goes before its display and the outputs it writes to; the
// trace outlives both, so that the lines of the scene's teardown reach it.
struct GameRunner::Session {
    struct Play {
        std::unique_ptr<engine::Display> display;
        std::unique_ptr<engine::Scene> scene;
        engine::EventPump* pump = nullptr;
        engine::SessionRecorder* recorder = nullptr;
        engine::RenderSystem* render = nullptr;
        std::optional<GameAudio> volumes;
        std::optional<GameLanguage> language;
        std::optional<GameSettings> settings;
        std::optional<engine::FrameLoop> loop;
    };

    std::shared_ptr<engine::InputScript> script = std::make_shared<engine::InputScript>();   // held once, by its players
    engine::EngineContext content;   // outlives the scene built from it
    std::unique_ptr<engine::Clock> clock;
    engine::RecordedClock* recordedClock = nullptr;
    std::unique_ptr<TraceWriter> trace;
    engine::Vec2 screenSize;
    double seconds = 0;
    std::unique_ptr<Play> play;
    std::optional<int> ended;   // the exit status of a run stopped by an error during a frame
    std::string endedBy;        // and what stopped it

    // The analytics SDK times its events by the clock, which goes with the session.
    ~Session() { sdk::analytics::Analytics::Configure({}); }
};

// The analytics SDK's settings come from --analytics FILE, else from the content folder (a content
// folder without the file keeps the SDK's defaults). Its events go beside the preference file; a run
// whose preferences live in memory only (none named, or the file refused) keeps none.
bool GameRunner::ConfigureAnalytics(const engine::Preferences& prefs) {
    using sdk::analytics::AnalyticsSettings;
    AnalyticsSettings settings;
    try {
        if (!_options.analytics.empty()) {
            settings = AnalyticsSettings::Load(_options.analytics, _options.analytics);
        } else if (std::filesystem::exists(engine::Content::Resolve(AnalyticsSettings::FILE))) {
            // The content's own file is content: one that cannot be read is a content error.
            settings = AnalyticsSettings::FromJson(engine::Content::ReadJson(AnalyticsSettings::FILE), AnalyticsSettings::FILE);
        }
    } catch (const AnalyticsSettings::Unreadable& e) {
        Fail(std::string("option '--analytics' ") + e.what());
        return false;
    }
    // A refused preference path (a device, a link) says nothing of where files may go.
    sdk::analytics::Analytics::Configure(std::move(settings), prefs.SavesToFile()
                                                                  ? prefs.File().parent_path() / sdk::analytics::EventsFile::FILE_NAME
                                                                  : std::filesystem::path(),
                                         _session->clock.get());
    return true;
}

GameRunner::GameRunner(Options options) : _options(std::move(options)) {}
GameRunner::~GameRunner() = default;

engine::Scene* GameRunner::GetScene() const { return _session && _session->play ? _session->play->scene.get() : nullptr; }

int GameRunner::CloseTrace(int status) {
    std::string error;
    if (_session->trace && !_session->trace->Close(error)) {
        Fail(error);
        if (status == EXIT_DONE) status = EXIT_FAILED;
    }
    return status;
}

std::optional<int> GameRunner::Start() {
    _session = std::make_unique<Session>();
    Session& s = *_session;
    const bool headless = _options.headless;
    engine::Log::SetMinimumEchoLevel(engine::LogLevel::Warning);
    engine::Content::SetRoot(_options.content);
    // A scripted or replayed run never saves over the player's own progress unless --prefs names a
    // file: it plays on the preferences a recording started from (or none), in memory. A map
    // played on its own leaves the player's progress alone too, and shows no ads.
    const std::filesystem::path prefsFile = !_options.prefs.empty()                        ? std::filesystem::path(_options.prefs)
                                            : _options.inputs.empty() && _options.map.empty() ? engine::Preferences::DefaultPath(ORGANISATION_NAME, APP_NAME)
                                                                                            : std::filesystem::path();
    if (std::string clash = FindOutputClash(_options, prefsFile); !clash.empty()) {
        Fail(clash);
        return EXIT_USAGE;
    }

    // A recorded session says how it started (seed, drawing area, saved preferences) and when each
    // of its frames ran; what the command line gives itself wins.
    try {
        if (!_options.inputs.empty()) *s.script = engine::InputScript::ParseFile(_options.inputs);
    } catch (const engine::InputScriptError& e) {
        Fail(e.what());
        return EXIT_USAGE;
    }
    const engine::InputScript::Header& header = s.script->header;
    if (std::string problem = ApplyRecordedOptions(_options, header.options); !problem.empty()) {
        Fail(_options.inputs + ": line " + std::to_string(header.line) + ": " + problem);
        return EXIT_USAGE;
    }
    if (header.seed && !_options.seedGiven) _options.seed = *header.seed;
    s.screenSize = {float(_options.width), float(_options.height)};
    if (header.width && !_options.widthGiven) {
        s.screenSize.x = float(*header.width);
        if (engine::DisplaySize::WidthFits(*header.width)) _options.width = *header.width;
    }
    if (header.height && !_options.heightGiven) {
        s.screenSize.y = float(*header.height);
        if (engine::DisplaySize::HeightFits(*header.height)) _options.height = *header.height;
    }
    if (!_options.screenshot.empty())
        if (std::string problem = engine::ScreenshotMemoryProblem(_options.width, _options.height); !problem.empty()) {
            Fail("option '--screenshot': " + problem);
            return EXIT_USAGE;
        }

    std::vector<double> frameTimes = std::move(s.script->frameTimes);
    const bool replay = header.present || !frameTimes.empty();
    if (replay) {
        auto recorded = std::make_unique<engine::RecordedClock>(std::move(frameTimes));
        s.recordedClock = recorded.get();
        s.clock = std::move(recorded);
    } else if (headless) {
        s.clock = std::make_unique<engine::VirtualClock>();
    } else {
        s.clock = std::make_unique<engine::RealClock>();
    }

    if (!_options.ads.empty() && !std::filesystem::is_regular_file(_options.ads)) {
        Fail("option '--ads' names '" + _options.ads + "', which is not a file that can be read");
        return EXIT_USAGE;
    }
    if (!_options.font.empty())
        if (const std::string problem = engine::Font::UseFileOrFamily(s.content, _options.font); !problem.empty()) {
            Fail("option '--font' names '" + _options.font + "', which " + problem);
            return EXIT_USAGE;
        }
    if (!_options.trace.empty()) {
        std::string error;
        s.trace = TraceWriter::Open(_options.trace, [clock = s.clock.get()] { return clock->Now(); }, error, !headless);
        if (!s.trace) {
            Fail(error);
            return EXIT_FAILED;
        }
        s.trace->Attach(s.content.Prefs());
    }
    // The same line in a window and headless, so that a replay's trace matches the session's.
    engine::Log::Info(std::string(APP_NAME) + " " + Version() + ", seed " + std::to_string(_options.seed));
    engine::Preferences& prefs = s.content.Prefs();
    if (!prefsFile.empty()) prefs.Open(prefsFile);
    else prefs.OpenInMemory(header.prefs.value_or(nlohmann::ordered_json::object()));
    // A map stands for the whole catalogue while it plays, so a save would drop every other level's
    // progress: it takes a named file's settings and keeps everything in memory, with no ads.
    if (!_options.map.empty()) {
        nlohmann::ordered_json values = prefs.Values();
        values["noads"] = "true";
        prefs.OpenInMemory(std::move(values));
    }
    RegisterTypes();
    if (_options.checkContent) {
        const int status = CheckContent(s.content, _options.checkFiles, stdout);
        if (status != EXIT_DONE || !_options.play) return status;
        std::vector<std::string> levels;
        for (const std::string& file : _options.checkFiles) {
            std::string problem;
            if (std::string level = ContentFileNamed(file, problem); !level.empty()) levels.push_back(level);
        }
        return PlayCheck(s.content, _options, levels, _options.seconds.value_or(Options::PLAY_CHECK_SECONDS), stdout);
    }
    if (!_options.map.empty()) {
        std::string problem;
        _options.map = ContentFileNamed(_options.map, problem);
        if (_options.map.empty()) {
            Fail("option '--map' names " + problem);
            return EXIT_USAGE;
        }
        // A tileset or a Tiled template lies beside the maps; what it is says more than a field it lacks.
        const std::string ending = std::filesystem::path(_options.map).extension().string();
        const char* kind = ending == ".tsj" || ending == ".tsx" ? "a Tiled tileset"
                         : ending == ".tx" || ending == ".tj"   ? "a Tiled template"
                                                                : nullptr;
        if (kind) {
            Fail("option '--map' names '" + _options.map + "', which is " + kind + ", not a map");
            return EXIT_USAGE;
        }
    }
    // A designer's run needs only what it plays: the other levels may be drafts half made.
    if (!_options.map.empty()) LevelsManager::ChooseCatalogue({.onlyNeeded = std::nullopt, .map = _options.map});
    else if (_options.level) LevelsManager::ChooseCatalogue({.onlyNeeded = *_options.level - 1, .map = {}});
    ThemeManager::ChooseStartTheme(_options.theme);

    // A replay ends where its recording ends.
    s.seconds = _options.seconds.value_or(headless && !replay ? Options::HEADLESS_SECONDS
                                                              : std::numeric_limits<double>::infinity());
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    try {
        // A run refused while its scene stands closes the trace first, as it always has.
        if (std::optional<int> status = Build()) {
            const int closed = CloseTrace(*status);
            s.play.reset();
            return closed;
        }
    } catch (const engine::ContentError& e) {
        s.play.reset();
        Fail(e.what());
        return CloseTrace(EXIT_CONTENT);
    }
    return std::nullopt;
}

std::optional<int> GameRunner::Build() {
    Session& s = *_session;
    const bool headless = _options.headless;
    // Layers are named by the physics settings before any template refers to them.
    const engine::PhysicsSettings physics = engine::PhysicsSettings::Load();
    engine::Layers::Close();   // every layer is named now: another name in a template is a typo
    if (!_options.map.empty()) s.content.Templates().Load(_options.map);   // its problems name the map itself
    if (!ConfigureAnalytics(s.content.Prefs())) return EXIT_USAGE;
    const sdk::ads::AdSettings adSettings = LoadAdSettings(_options.ads);
    s.play = std::make_unique<Session::Play>();
    Session::Play& p = *s.play;
    // Before any template: labels take their texts from the tables as they are read.
    p.language.emplace(s.content, _options.language);
    // Frames go to a window; a headless run draws only the frame a screenshot asks for.
    engine::SizeI size{_options.width, _options.height};
    // A window opens at the size the player left it at, unless the command line says otherwise.
    if (!headless && !_options.widthGiven && !_options.heightGiven)
        if (const std::optional<engine::SizeI> saved = GameSettings::SavedWindowSize(s.content.Prefs())) size = *saved;
    if (!headless)
        p.display = std::make_unique<engine::WindowDisplay>(
            engine::WindowSettings{APP_NAME, size, engine::DisplaySettings{}.VSyncCount() > 0});
    else if (!_options.screenshot.empty())
        p.display = std::make_unique<engine::OffscreenDisplay>(size);
    p.scene = std::make_unique<engine::Scene>(*s.clock, s.content);
    engine::Scene& scene = *p.scene;
    scene.GetRandom().Seed(_options.seed);
    // The window's event pump opens each frame's input and feeds the devices; a headless run
    // reads no devices, so its input comes from the script alone.
    engine::Input& input = scene.AddSystem<engine::Input>();
    if (headless) scene.AddSystem<engine::InputFrame>(input);
    else p.pump = &scene.AddSystem<engine::EventPump>(input, p.display.get());
    // The recorder sees what the devices fed, before any script adds to it.
    if (!_options.record.empty()) {
        p.recorder = &scene.AddSystem<engine::SessionRecorder>(scene, *s.clock, _options.record, _options.seed,
                                                               s.content.Prefs().Values(),
                                                               RecordedOptions(_options), s.screenSize);
        if (!p.recorder->Opened()) {
            Fail(p.recorder->OpenError());
            return EXIT_FAILED;
        }
    }
    if (!_options.inputs.empty()) {
        scene.AddSystem<engine::ScriptedInput>(input, *s.clock, s.script);
        scene.AddSystem<engine::ScriptedPointers>(scene, *s.clock, s.script, _options.inputs);
    }
    // A headless run opens no sound device; its sounds still reach the trace.
    engine::AudioSystem::Settings audioSettings;
    audioSettings.openDevice = !headless;
    audioSettings.openAfterFirstFrame = true;
    audioSettings.screenSize = s.screenSize;
    auto& audio = scene.AddSystem<engine::AudioSystem>(scene, audioSettings, p.display.get());
    if (p.pump) p.pump->SetAudio(&audio);
    p.volumes.emplace(s.content.Prefs(), audio);
    p.settings.emplace(s.content.Prefs(), p.pump ? &p.pump->GetKeyboard() : nullptr, dynamic_cast<engine::WindowDisplay*>(p.display.get()));
    physics.ApplyTo(scene.AddSystem<engine::PhysicsWorld>());
    scene.AddSystem<engine::TweenSystem>();
    if (p.display) p.render = &scene.AddSystem<engine::RenderSystem>(scene, *p.display);
    if (p.render && !_options.screenshot.empty()) p.render->RequestScreenshot(_options.screenshot, _options.at.value_or(0));
    if (p.render && headless) p.render->SetDrawOnlyForScreenshots(true);
    // The interface takes pointers and taps in every run, so a screenshot changes nothing that
    // happens; it draws over the world only on the frames the world is drawn.
    scene.AddSystem<engine::GuiSystem>(scene, p.display.get()).SetScreenSize(s.screenSize);
    scene.AddSystem<sdk::ads::AdSdk>(scene, adSettings, _options.seed);
    if (_options.playground) {
        const Playground playground = Playground::Build(scene);
        auto& characters = scene.CreateObject("CharacterTrace").AddComponent<CharacterTrace>();
        characters.characters.emplace_back(playground.player);
        for (engine::SceneObject* bot : playground.bots) characters.characters.emplace_back(bot);
    } else {
        scene.LoadScene(s.content.Templates().Load(BOOT_SCENE));
        // Until the game's screens exist, the game plays its catalogue in order from the start.
        const LevelsManager* levels = LevelsManager::Instance(&scene);
        if (!levels)
            throw engine::ContentError(BOOT_SCENE, "", "", "no object carries a LevelsManager, so the game has no levels to play");
        const int count = static_cast<int>(levels->Levels.size());
        if (_options.level && *_options.level > count) {
            Fail("option '--level' asks for level " + std::to_string(*_options.level) + ", but the catalogue has " +
                 std::to_string(count) + (count == 1 ? " level" : " levels"));
            return EXIT_USAGE;
        }
        if (_options.bots)
            if (CharactersManager* roster = scene.FindComponent<CharactersManager>()) roster->SetBotCount(static_cast<size_t>(*_options.bots));
        // Made before the first level starts, so that the automated player sees it loaded.
        if (_options.autoplay) {
            scene.CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
            scene.CreateObject("AutoTapper").AddComponent<AutoTapper>().skipLevel = _options.autoplaySkip.value_or(0);
        }
        for (const auto& [index, problem] : levels->BrokenLevels())
            engine::Log::Warning("level " + std::to_string(index + 1) + " cannot be played: " + problem);
        if (!_options.map.empty() && !headless) scene.CreateObject("MapReloader").AddComponent<MapReloader>().map = _options.map;
        // A designer's jump into a level skips the loading and the menu.
        if (_options.level || !_options.map.empty()) {
            GameData(s.content.Prefs()).SetLastPlayedLevelIndex(_options.level.value_or(1) - 1);
            if (UIManagerAbstract* screens = UIManagerAbstract::Instance(&scene)) screens->OpenScreen(ScreenId::Game, true);
        }
    }
    p.loop.emplace(scene, p.display != nullptr);
    return std::nullopt;
}

bool GameRunner::Frame() {
    Session& s = *_session;
    if (s.ended || g_stopRequested) return false;
    Session::Play& p = *s.play;
    if ((p.pump && p.pump->QuitRequested()) || (s.recordedClock && s.recordedClock->Finished()) ||
        !(s.clock->Now() + 1e-9 < s.seconds))
        return false;
    try {
        p.loop->RunFrame();
        if (p.settings) p.settings->AfterFrame();
    } catch (const engine::ContentError& e) {
        s.ended = EXIT_CONTENT;
        s.endedBy = e.what();
        return false;
    }
    if (!_options.headless && s.trace) s.trace->Flush();   // a window's trace can be followed while it plays
    return true;
}

int GameRunner::Finish() {
    Session& s = *_session;
    if (s.ended) {
        s.play.reset();
        Fail(s.endedBy);
        return CloseTrace(*s.ended);
    }
    Session::Play& p = *s.play;
    try {
        if (p.settings) p.settings->SaveWindowSize({Options{}.width, Options{}.height});
        p.scene->Quit();
        std::optional<int> refused;
        if (std::string error; p.recorder && !p.recorder->Close(error)) {
            Fail(error);
            refused = EXIT_FAILED;
        } else if (p.render && !_options.screenshot.empty() && !p.render->ScreenshotWritten()) {
            // A screenshot that could not be written has said why in the log already.
            if (p.render->ScreenshotError().empty()) Fail("screenshot not written: the run ended before its frame was drawn");
            refused = EXIT_FAILED;
        }
        if (refused) {
            const int closed = CloseTrace(*refused);
            s.play.reset();
            return closed;
        }
    } catch (const engine::ContentError& e) {
        s.play.reset();
        Fail(e.what());
        return CloseTrace(EXIT_CONTENT);
    }
    s.play.reset();
    char stoppedAt[64];
    std::snprintf(stoppedAt, sizeof stoppedAt, "Stopped after %.3f s of game time", s.clock->Now());
    engine::Log::Info(stoppedAt);
    return CloseTrace(EXIT_DONE);
}

int GameRunner::Run() {
    if (std::optional<int> status = Start()) return *status;
    // Presenting with vertical sync paces a window; the timer only keeps a window without it from
    // running flat out. It never lets frames pile up behind a slow one.
    constexpr auto FRAME = std::chrono::microseconds(1'000'000 / engine::VirtualClock::FRAMES_PER_SECOND);
    auto nextFrame = std::chrono::steady_clock::now();
    while (Frame()) {
        if (!Windowed()) continue;
        nextFrame = std::max(nextFrame + FRAME, std::chrono::steady_clock::now() - FRAME);
        std::this_thread::sleep_until(nextFrame);
    }
    return Finish();
}

}  // namespace tagalong
