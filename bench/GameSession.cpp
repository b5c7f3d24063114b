#include "GameSession.h"

#include <cstdio>

#include "app/GameAudio.h"
#include "app/RegisterTypes.h"
#include "characters/BotController.h"
#include "characters/PlayerController.h"
#include "core/GameData.h"
#include "core/GameScreenEvents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/InputFrame.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Content.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/TweenSystem.h"
#include "game/AutoPlayer.h"
#include "game/CharactersManager.h"
#include "game/LevelsManager.h"
#include "themes/ThemeDef.h"
#include "themes/ThemeManager.h"
#include "ui/UIManagerAbstract.h"

using namespace tagalong;

namespace bench {
namespace {
constexpr int COLUMNS = 8;   // bots stand in columns behind the player, stacked when there are many
constexpr float SPACING = 1.5f, ROW_HEIGHT = 1.2f;
engine::PhysicsSettings g_physics;
// The content every session of the process plays, loaded once, as one run of the game loads it.
std::unique_ptr<engine::EngineContext> g_content;
}  // namespace

void PrepareGameProcess() {
    engine::Content::SetRoot(TAGALONG_CONTENT_DIR);
    g_physics = engine::PhysicsSettings::Load();
    g_content = std::make_unique<engine::EngineContext>();
    g_content->Prefs().OpenInMemory(nlohmann::ordered_json::object());   // nothing saved
    engine::Layers::Close();
    RegisterTypes();
}

GameSession::GameSession(const Settings& settings) : _settings(settings) {
    if (settings.draw) {
        _display = std::make_unique<engine::OffscreenDisplay>(engine::SizeI{1920, 1080});
        _recording = std::make_unique<RecordingDisplay>(*_display);
    }
    _scene = std::make_unique<engine::Scene>(_clock, *g_content);
    engine::Scene& scene = *_scene;
    scene.GetRandom().Seed(1);
    scene.AddSystem<engine::InputFrame>(engine::Input::Of(scene));
    if (settings.sound != Settings::Sound::None) {
        engine::AudioSystem::Settings audio;
        audio.openDevice = settings.sound == Settings::Sound::Device;
        audio.screenSize = {1920, 1080};
        _audio = &scene.AddSystem<engine::AudioSystem>(scene, audio, _display.get());
        _volumes = std::make_unique<GameAudio>(g_content->Prefs(), *_audio);
    }
    g_physics.ApplyTo(scene.AddSystem<engine::PhysicsWorld>());
    scene.AddSystem<engine::TweenSystem>();
    if (_recording) scene.AddSystem<engine::RenderSystem>(scene, *_recording);
    scene.AddSystem<engine::GuiSystem>(scene, _recording.get()).SetScreenSize({1920, 1080});
    // Subscribed before the roster starts, so the roster spawns the bench's characters.
    _subscriptions.push_back(GameScreenEvents::LevelLoadedEvent.Subscribe([this](auto&) {
        ++_levelsLoaded;
        UseRoster();
    }));
    _subscriptions.push_back(GameScreenEvents::FinishedGameEvent.Subscribe([this](auto&) { ++_levelsFinished; }));
    scene.LoadScene(g_content->Templates().Load("scenes/boot.json"));
    if (settings.autoplay) scene.CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
    _loop = std::make_unique<engine::FrameLoop>(scene, _display != nullptr);
}

GameSession::~GameSession() {
    // Quit comes first, while the handlers, which capture this session, can still be called. The
    // members then go in reverse order of declaration: the loop before the scene it runs, the
    // scene before the displays it draws on.
    _scene->Quit();
    _subscriptions.clear();
}

int GameSession::LevelCount() const {
    const LevelsManager* levels = LevelsManager::Instance(_scene.get());
    return levels ? static_cast<int>(levels->Levels.size()) : 0;
}

void GameSession::OpenLevel(int index) {
    GameData(g_content->Prefs()).SetLastPlayedLevelIndex(index);
    UIManagerAbstract::Instance(_scene.get())->OpenScreen(ScreenId::Game, true);
    RunFrame();   // every start has run: the roster is subscribed
    if (!_placerSubscribed) {
        // After the roster's own handler: the characters exist by then.
        _subscriptions.push_back(GameScreenEvents::LevelLoadedEvent.Subscribe([this](auto&) { PlaceCharacters(); }));
        _placerSubscribed = true;
    }
}

void GameSession::LeaveLevel() {
    UIManagerAbstract::Instance(_scene.get())->OpenScreen(ScreenId::Menu, true);
    GameScreenEvents::GameExitEvent.Raise();
    RunFrame();
}

bool GameSession::RunUntilLevelLoaded(double maxSeconds) {
    // Compared with the count on entry, not with zero, so the wait also works for a second or
    // later level. The limit is in virtual seconds, not real ones.
    const int loaded = _levelsLoaded;
    const double until = _clock.Now() + maxSeconds;
    while (_levelsLoaded == loaded && _clock.Now() < until) RunFrame();
    return _levelsLoaded > loaded;
}

bool GameSession::PlayLevel(int index) {
    OpenLevel(index);
    if (RunUntilLevelLoaded()) return true;
    std::fprintf(stderr, "the level never loaded\n");
    return false;
}

void GameSession::UseRoster() {
    const ThemeManager* themes = ThemeManager::Instance(_scene.get());
    CharactersManager* roster = _scene->FindComponent<CharactersManager>();
    if (!themes || !roster || !themes->GetCurrentTheme()) return;
    const ThemeDef& theme = *themes->GetCurrentTheme();
    std::vector<const engine::ObjectTemplate*> bots;
    for (int i = 0; i + 1 < _settings.characters && !theme.BotControllers.empty(); ++i)
        bots.push_back(theme.BotControllers[static_cast<size_t>(i) % theme.BotControllers.size()]);
    roster->SetTemplates(theme.PlayerController, std::move(bots));
}

void GameSession::PlaceCharacters() {
    std::vector<PlayerController*> players;
    std::vector<BotController*> bots;
    _scene->FindComponents(players);
    _scene->FindComponents(bots);
    if (players.empty()) return;
    const engine::Vec3 p = players.front()->Owner().Position();
    const size_t columns = _settings.flat ? (bots.size() + FLAT_ROWS - 1) / FLAT_ROWS : COLUMNS;
    for (size_t i = 0; i < bots.size() && _settings.stack; ++i) {
        const float column = static_cast<float>(i % columns + 1), row = static_cast<float>(i / columns);
        bots[i]->Owner().SetPosition({p.x - SPACING * column, p.y + ROW_HEIGHT * row, p.z});
        if (_settings.flat) bots[i]->MoveToPosition(bots[i]->Owner().Position());   // holds its column
    }
    if (_settings.flat) LayFlatFloor(p, SPACING * static_cast<float>(columns + 4));
    if (_onPlaced) _onPlaced();
}

// The floor's top is at the player's feet; it reaches `width` behind the player and a little ahead.
void GameSession::LayFlatFloor(engine::Vec3 player, float width) {
    const int ground = engine::Layers::Index("Ground");
    std::vector<engine::Collider*> colliders;
    _scene->FindComponents(colliders);
    for (engine::Collider* c : colliders)
        if (!c->isTrigger && !c->AttachedBody() && c->Owner().Layer() == ground) c->SetEnabled(false);
    constexpr float AHEAD = 6, THICK = 1, WALL_HEIGHT = 12;
    const float left = player.x - width, right = player.x + AHEAD, feet = player.y - 0.5f;
    auto box = [&](const char* name, engine::Vec2 center, engine::Vec2 size) {
        engine::SceneObject& object = _scene->CreateObject(name);
        object.SetLayer(ground);
        object.SetPosition({center.x, center.y, 0});
        object.AddComponent<engine::BoxCollider2D>().size = size;
    };
    box("FlatFloor", {(left + right) / 2, feet - THICK / 2}, {right - left, THICK});
    box("FlatWallLeft", {left - THICK / 2, feet + WALL_HEIGHT / 2}, {THICK, WALL_HEIGHT});
    box("FlatWallRight", {right + THICK / 2, feet + WALL_HEIGHT / 2}, {THICK, WALL_HEIGHT});
}

}  // namespace bench
