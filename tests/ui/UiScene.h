#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RegisterTypes.h"
#include "core/Init.h"
#include "engine/scene/EngineContext.h"
#include "engine/gui/Strings.h"
#include "engine/events/Channel.h"
#include "engine/gui/Button.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/TextLabel.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Content.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/LevelsManager.h"
#include "game/SmoothCamera.h"
#include "monetization/AdManager.h"
#include "themes/ThemeManager.h"
#include "ui/GameScreen.h"
#include "ui/UIManagerAbstract.h"
#include "../support/PrefsFile.h"

namespace tagalong::testing {

// Feeds the Back button, held for the frames it is asked for, as a window's keyboard would.
class BackButton : public engine::EngineSystem {
public:
    explicit BackButton(engine::Input& input) : _input(input) {}
    void Press() { _pressFrames = 1; }
    void BeginFrame() override {
        _input.OpenFrame();
        _input.FeedButton(engine::Input::BACK, _pressFrames > 0);
        if (_pressFrames > 0) --_pressFrames;
    }

private:
    engine::Input& _input;
    int _pressFrames = 0;
};

// The game's real interface template (or the whole boot scene) in a scene on the virtual clock,
// with the game's physics, a 1920 x 1080 screen, a fresh preference file and every screen entry
// and exit written down as "enter Menu" / "exit AppStart".
class UiScene : public ::testing::Test {
protected:
    static constexpr const char* UI_TEMPLATE = "templates/ui/UI.json";
    static constexpr const char* BOOT_SCENE = "scenes/boot.json";

    UiScene() {
        engine::Content::SetRoot(TAGALONG_CONTENT_DIR);
        engine::Strings::Of(context).SetLanguage("zh");   // the texts these tests read are the Chinese table's
        RegisterTypes();
        engine::PhysicsSettings::Load().ApplyTo(physics);
        gui.SetScreenSize({1920, 1080});
        Screen::SetObserver([this](ScreenId id, bool entered) {
            screenLines.push_back(std::string(entered ? "enter " : "exit ") + ScreenIdName(id));
        });
    }
    ~UiScene() override {
        Screen::SetObserver(nullptr);
        engine::ChannelObserver::Set(nullptr);
        ThemeManager::ChooseStartTheme(std::nullopt);
    }

    engine::SceneObject& LoadUi() { return scene.Instantiate(scene.Context().Templates().Load(UI_TEMPLATE)); }
    void LoadBoot() { scene.LoadScene(scene.Context().Templates().Load(BOOT_SCENE)); }

    // Every raise of a channel that has subscribers, as "Channel", from now on.
    void LogChannels() {
        engine::ChannelObserver::Set([this](const char*, const char* channel, const nlohmann::json&) {
            channels.emplace_back(channel);
        });
    }
    int Raised(const std::string& channel) const {
        int n = 0;
        for (const auto& c : channels) n += c == channel;
        return n;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame();
    }
    void RunFor(double seconds) { loop.RunUntil(clock.Now() + seconds); }
    void Tap(const char* widget) {
        ASSERT_TRUE(gui.Tap(widget)) << widget << " is not shown";
        Frames(2);
    }
    // Taps single play and waits out the pre-level panel: a level is being played.
    void StartPlaying() {
        Tap("PlaySingleButton");
        RunFor(GameScreen::PRE_LEVEL_SECONDS + 0.1);
    }

    UIManagerAbstract& Ui() { return *UIManagerAbstract::Instance(&scene); }
    GameScreen& Game() { return *Ui().GetScreenById<GameScreen>(ScreenId::Game); }
    std::vector<ScreenId> OpenScreens() {
        std::vector<ScreenId> open;
        for (const auto& screen : Ui().Screens)
            if (screen->IsScreenOpened() && screen->Owner().ActiveSelf()) open.push_back(screen->ScreenId);
        return open;
    }

    engine::EngineContext context;   // the scene's, its store on a fresh file for the test
    PrefsFile prefs{context.Prefs()};
    std::vector<std::string> screenLines;
    std::vector<std::string> channels;
    engine::VirtualClock clock;
    engine::Scene scene{clock, context};
    BackButton& back = scene.AddSystem<BackButton>(engine::Input::Of(scene));
    engine::PhysicsWorld& physics = scene.AddSystem<engine::PhysicsWorld>();
    engine::GuiSystem& gui = scene.AddSystem<engine::GuiSystem>(scene);
    engine::FrameLoop loop{scene, false};
};

}  // namespace tagalong::testing
