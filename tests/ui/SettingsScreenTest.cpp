// The settings screen: every row changes its preference at once, whoever it is for follows, and
// Back returns to the screen it was opened from.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "app/GameLanguage.h"
#include "engine/audio/AudioSystem.h"
#include "core/GameData.h"
#include "engine/scene/EngineContext.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/PointerEvent.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Strings.h"
#include "engine/gui/TextLabel.h"
#include "engine/input/Input.h"
#include "engine/log/Trace.h"
#include "engine/storage/Preferences.h"
#include "ui/SettingsScreen.h"
#include "ui/TouchControlSize.h"
#include "ui/VolumeSlider.h"

using namespace tagalong;
using Ids = std::vector<ScreenId>;
using Row = SettingsScreen::Row;

namespace {

// Menu keys fed each frame after the fixture's Back button opens the input.
class MenuKeys : public engine::EngineSystem {
public:
    explicit MenuKeys(engine::Input& input) : _input(input) {}
    void Push(const char* axis, float value) {
        _axis = axis;
        _value = value;
    }
    void Submit() { _submitFrames = 1; }
    void Key(std::string name) { _key = std::move(name); }
    void BeginFrame() override {
        if (_axis) _input.FeedAxis(_axis, _value);
        _input.FeedButton(engine::Input::SUBMIT, _submitFrames > 0);
        if (_submitFrames > 0) --_submitFrames;
        if (!_key.empty()) _input.FeedKeyPressed(_key);
        _key.clear();
    }

private:
    engine::Input& _input;
    const char* _axis = nullptr;
    float _value = 0;
    int _submitFrames = 0;
    std::string _key;
};

class Settings : public tagalong::testing::UiScene {
protected:
    void SetUp() override {
        LoadBoot();
        RunFor(2.1);
        ASSERT_EQ(Ui().CurrentScreenId(), ScreenId::Menu);
    }
    SettingsScreen& Screen() { return *Ui().GetScreenById<SettingsScreen>(ScreenId::Settings); }
    const nlohmann::ordered_json& Saved() { return scene.Context().Prefs().Values(); }
    std::string Label(const char* path) {
        return Screen().Owner().FindChild(path)->GetComponent<engine::TextLabel>()->text;
    }
    engine::SceneObject* Bar(Row row) {
        return Screen().RowsArea->Owner().FindChild(std::string(SettingsScreen::ROW_NAMES[static_cast<int>(row)]) + "/Bar");
    }
    // The screen point at a fraction of a row's bar's width (past 1 beyond its right end).
    engine::Vec2 BarPoint(Row row, float fraction) {
        auto* rect = Bar(row)->GetComponent<engine::RectTransform>();
        const engine::LayoutRect r = rect->Rect();
        return rect->GetCanvas()->CanvasToScreen({r.x + r.width * fraction, r.y + r.height / 2});
    }
    // A press on a row's bar at a fraction of its width.
    void PressBar(Row row, float fraction) {
        engine::PointerEvent e;
        e.position = BarPoint(row, fraction);
        e.pressed = true;
        Bar(row)->GetComponent<VolumeSlider>()->OnPointerDown(e);
    }
    MenuKeys& keys = scene.AddSystem<MenuKeys>(engine::Input::Of(scene));
    GameLanguage language{scene.Context(), "zh"};   // follows the Language preference, as a run does
};

}  // namespace

TEST_F(Settings, FromTheMenuEachRowWritesItsSettingAtOnceAndBackReturnsToTheMenu) {
    Tap("SettingsButton");
    EXPECT_EQ(OpenScreens(), Ids{ScreenId::Settings});
    EXPECT_EQ(Label("SettingsTitle"), "设置");
    Tap("LanguageRow");
    EXPECT_EQ(Saved()["Language"], "en");
    EXPECT_EQ(engine::Strings::Of(scene.Context()).Language(), "en");
    Frames(1);
    EXPECT_EQ(Label("SettingsTitle"), "Settings");   // drawn in the new language at once
    EXPECT_EQ(Screen().ValueText(Row::Language), "English");
    Tap("ControlSizeRow");
    EXPECT_EQ(Saved()["ControlSize"], 2);
    EXPECT_EQ(Screen().ValueText(Row::ControlSize), "Large");
    Tap("ControlSizeRow");
    EXPECT_EQ(Saved()["ControlSize"], 0);   // round again to small
    Tap("GhostRow");
    EXPECT_EQ(Saved()["Ghost"], 0);
    EXPECT_EQ(Screen().ValueText(Row::Ghost), "Off");
    Tap("FullScreenRow");
    EXPECT_EQ(Saved()["FullScreen"], 1);
    PressBar(Row::Sound, 0.25f);
    EXPECT_EQ(Saved()["SoundVolume"], 25);
    PressBar(Row::Music, 1.f);
    EXPECT_EQ(Saved()["MusicVolume"], 100);
    EXPECT_EQ(Screen().ValueText(Row::Music), "100");
    Tap("SettingsBackButton");
    EXPECT_EQ(OpenScreens(), Ids{ScreenId::Menu});
}

// Dragged along, a bar follows the pointer, on it or off it, until the pointer lifts; the sound
// bar sounds each new value once, not every move.
TEST_F(Settings, ABarDraggedAlongSetsItsVolumeAsItGoesAndSoundsEachNewValueOnce) {
    engine::AudioSystem::Settings silent;
    silent.openDevice = false;
    scene.AddSystem<engine::AudioSystem>(scene, silent);
    int samples = 0;
    engine::Trace::SetSink([&](std::string_view kind, const nlohmann::ordered_json&) { samples += kind == "sound"; });
    Tap("SettingsButton");
    for (const int pointer : {engine::PointerEvent::MOUSE_ID, 0}) {
        SCOPED_TRACE(pointer);
        samples = 0;
        gui.PointerDown(pointer, BarPoint(Row::Sound, 0.2f));
        Frames(1);
        EXPECT_EQ(Saved()["SoundVolume"], 20);
        gui.PointerMove(pointer, BarPoint(Row::Sound, 0.202f));   // still 20
        Frames(1);
        gui.PointerMove(pointer, BarPoint(Row::Sound, 0.6f));
        Frames(1);
        EXPECT_EQ(Saved()["SoundVolume"], 60);
        gui.PointerMove(pointer, BarPoint(Row::Sound, 1.5f) + engine::Vec2{0, 300});   // off the bar, past its end
        Frames(1);
        EXPECT_EQ(Saved()["SoundVolume"], 100);
        EXPECT_EQ(Screen().ValueText(Row::Sound), "100");
        gui.PointerUp(pointer, BarPoint(Row::Sound, 1.5f));
        gui.PointerMove(pointer, BarPoint(Row::Sound, 0.5f));   // lifted: the mouse only hovers
        Frames(1);
        EXPECT_EQ(Saved()["SoundVolume"], 100);
        EXPECT_EQ(samples, 3);
    }
    engine::Trace::SetSink(nullptr);
    EXPECT_EQ(Screen().Selected(), static_cast<int>(Row::Sound));
}

TEST_F(Settings, AKeyIsBoundByPressingItAndAKeyBoundTwiceIsRefusedWithAMessage) {
    Tap("SettingsButton");
    Tap("KeyJumpRow");
    ASSERT_EQ(Screen().WaitingForKey(), Row::KeyJump);
    EXPECT_EQ(Label("SettingsMessage"), "请按下跳跃的按键");
    keys.Key("J");
    Frames(1);
    EXPECT_EQ(Saved()["KeyJump"], "J");
    EXPECT_EQ(Screen().ValueText(Row::KeyJump), "J");
    EXPECT_EQ(Label("SettingsMessage"), "");
    Tap("KeyLeftRow");
    keys.Key("J");
    Frames(1);
    EXPECT_FALSE(Saved().contains("KeyLeft"));
    EXPECT_EQ(Screen().ValueText(Row::KeyLeft), "Left");
    EXPECT_EQ(Label("SettingsMessage"), "J 已用于跳跃");
    // Escape binds too while a key is asked for: it is not the way back then.
    Tap("KeyPauseRow");
    keys.Key("Escape");
    back.Press();
    Frames(2);
    EXPECT_EQ(OpenScreens(), Ids{ScreenId::Settings});
    back.Press();
    Frames(2);
    EXPECT_EQ(OpenScreens(), Ids{ScreenId::Menu});
}

TEST_F(Settings, TheKeyboardMovesTheHighlightAndChangesTheHighlightedRow) {
    Tap("SettingsButton");
    ASSERT_EQ(Screen().Selected(), 0);
    keys.Push(engine::Input::HORIZONTAL, 1);
    Frames(2);
    EXPECT_EQ(Saved()["MusicVolume"], GameData::DEFAULT_MUSIC_VOLUME + SettingsScreen::VOLUME_STEP);
    keys.Push(engine::Input::VERTICAL, -1);   // down
    Frames(1);
    keys.Push(engine::Input::VERTICAL, 0);
    Frames(1);
    keys.Push(engine::Input::VERTICAL, -1);
    Frames(1);
    keys.Push(engine::Input::VERTICAL, 0);
    Frames(1);
    EXPECT_EQ(Screen().Selected(), static_cast<int>(Row::Language));
    keys.Submit();
    Frames(2);
    EXPECT_EQ(Saved()["Language"], "en");
}

TEST_F(Settings, FromThePausePanelTheGameStaysBeneathAndTheControlsResizeAtOnce) {
    StartPlaying();
    Tap("PauseButton");
    engine::SceneObject* left = Game().GameLayout->Owner().FindChild("LeftControl");
    ASSERT_NE(left, nullptr);
    const float medium = left->GetComponent<engine::RectTransform>()->sizeDelta.x;
    Tap("PauseSettingsButton");
    EXPECT_EQ(OpenScreens(), (Ids{ScreenId::Game, ScreenId::Settings}));
    Tap("ControlSizeRow");
    EXPECT_FLOAT_EQ(left->GetComponent<engine::RectTransform>()->sizeDelta.x, medium * TouchControlSize::SCALES[2]);
    back.Press();
    Frames(2);
    EXPECT_EQ(OpenScreens(), Ids{ScreenId::Game});
    EXPECT_TRUE(Game().PauseLayout->Owner().ActiveSelf());   // back on the pause panel
    back.Press();
    Frames(2);
    EXPECT_FALSE(Game().PauseLayout->Owner().ActiveSelf());   // and Back resumes from there
}

// Both columns of rows are drawn whole on every screen the game is drawn on, 4:3 to 20:9.
TEST_F(Settings, EveryRowLiesWithinTheScreenFromFourByThreeToTwentyByNine) {
    Tap("SettingsButton");
    for (const engine::Vec2 size : {engine::Vec2{1024, 768}, engine::Vec2{1920, 1080}, engine::Vec2{2340, 1080}}) {
        SCOPED_TRACE(::testing::Message() << size.x << "x" << size.y);
        gui.SetScreenSize(size);
        Frames(1);
        for (const char* name : SettingsScreen::ROW_NAMES) {
            const auto* rect = Screen().RowsArea->Owner().FindChild(name)->GetComponent<engine::RectTransform>();
            const engine::RectF r = rect->GetCanvas()->ToScreen(rect->Rect());
            EXPECT_GE(r.x, 0) << name;
            EXPECT_LE(r.Right(), size.x) << name;
        }
    }
}
