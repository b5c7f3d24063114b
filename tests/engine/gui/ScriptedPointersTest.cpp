// Input script lines that reach the interface: taps, fingers held on named widgets, slides, lifts.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../../support/LogCapture.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/IPointerHandler.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScriptedPointers.h"
#include "engine/input/InputScript.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Writes every notice it receives as "<object> <notice> <pointer>".
struct NoticeLog : Component, IPointerHandler {
    // The log is borrowed: both controls write to the same one, so it shows the order of notices
    // across widgets.
    explicit NoticeLog(Log* log) : _log(log) {}
    void OnPointerDown(const PointerEvent& e) override { Write("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Write("up", e); }
    void OnPointerEnter(const PointerEvent& e) override { Write("enter", e); }
    void OnPointerExit(const PointerEvent& e) override { Write("exit", e); }

private:
    void Write(const char* notice, const PointerEvent& e) {
        _log->push_back(Owner().Name() + " " + notice + " " + std::to_string(e.pointerId));
    }
    Log* _log;
};

// A play button in the middle of a 1920 x 1080 canvas, move controls at the bottom left.
class ScriptedPointersTest : public ::testing::Test {
protected:
    VirtualClock clock;
    // Members are built in the order they are declared, so the clock must stand before the scene,
    // and the scene before the loop and the canvas object made from it.
    Scene scene{clock};
    FrameLoop loop{scene, false};
    Log log;
    int clicks = 0;
    // Declared after the scene, so it is destroyed before the scene and the button it listens to.
    Subscription clicked;
    SceneObject& canvas = scene.CreateObject("UI");
    SceneObject* play = nullptr;
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
    LogCapture warnings;

    void SetUp() override {
        canvas.AddComponent<Canvas>();
        // Centred: 860 + 100 = 960 and 440 + 100 = 540. The two controls below cover x 40 to 240
        // and 300 to 500, so they do not overlap and a finger is on one at most.
        play = &AddWidget("PlaySingleButton", {860, 440});
        clicked = play->AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
        left = &AddWidget("LeftControl", {40, 40});
        left->AddComponent<NoticeLog>(&log);
        right = &AddWidget("RightControl", {300, 40});
        right->AddComponent<NoticeLog>(&log);
    }

    SceneObject& AddWidget(const char* name, Vec2 position) {
        SceneObject& o = scene.CreateObject(name, &canvas);
        RectTransform& rect = o.AddComponent<RectTransform>();
        // Anchors and pivot are all at the bottom left, so `position` is the widget's lower left
        // corner in canvas units.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = position;
        rect.sizeDelta = {200, 200};
        return o;
    }

    // The systems as the program adds them: the script's pointers before the interface.
    void Play(const std::string& text) {
        std::istringstream in(text);
        scene.AddSystem<ScriptedPointers>(scene, clock, std::make_shared<const InputScript>(InputScript::Parse(in, "inputs.jsonl")),
                                          "inputs.jsonl");
        scene.AddSystem<GuiSystem>(scene).SetScreenSize({1920, 1080});
    }
    // The notices of the first frame at or after `seconds`, after running the frames before it.
    Log FrameAt(double seconds) {
        while (clock.Now() + 1.0 / 60 < seconds - 1e-9) loop.RunFrame();
        log.clear();
        loop.RunFrame();
        return log;
    }
    Log Frame() { return FrameAt(clock.Now()); }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> found;
        for (const auto& [level, message] : warnings.lines)
            if (level == LogLevel::Warning) found.push_back(message);
        return found;
    }
};

// A tap presses and lifts within one frame, so the click is counted at 0.5 and not a frame later.
// Running on to 1 shows that the step is not repeated.
TEST_F(ScriptedPointersTest, ATapClicksTheShownButtonInTheFrameItIsDue) {
    Play("{\"t\":0.5,\"tap\":\"PlaySingleButton\"}\n");
    FrameAt(0.45);
    EXPECT_EQ(clicks, 0);
    FrameAt(0.5);
    EXPECT_EQ(clicks, 1);
    FrameAt(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Warnings().empty());
}

// The second press gets a new id because the first finger is still down. The slide moves the first
// finger without a lift, so it brings an exit and an enter but no up or down. The final "up" names
// the control the finger has slid to, not the one it pressed.
TEST_F(ScriptedPointersTest, TwoThumbsHeldAtOnceAreTwoFingersAndASlideMovesOneOntoTheNextControl) {
    Play(R"({"t":0.5,"down":"LeftControl"}
{"t":1.0,"down":"RightControl"}
{"t":1.5,"up":"RightControl"}
{"t":2.0,"slide":"LeftControl","to":"RightControl"}
{"t":2.5,"up":"RightControl"}
)");
    const std::string first = std::to_string(GuiSystem::FIRST_SCRIPT_FINGER_ID);
    const std::string second = std::to_string(GuiSystem::FIRST_SCRIPT_FINGER_ID + 1);
    EXPECT_EQ(FrameAt(0.5), (Log{"LeftControl enter " + first, "LeftControl down " + first}));
    EXPECT_EQ(FrameAt(1.0), (Log{"RightControl enter " + second, "RightControl down " + second}));
    EXPECT_EQ(FrameAt(1.5), (Log{"RightControl up " + second, "RightControl exit " + second}));
    EXPECT_EQ(FrameAt(2.0), (Log{"LeftControl exit " + first, "RightControl enter " + first}));
    // The control that took the press hears the lift; the finger leaves the one it is on.
    EXPECT_EQ(FrameAt(2.5), (Log{"LeftControl up " + first, "RightControl exit " + first}));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(ScriptedPointersTest, WidgetsThatAreNotShownAreWarnedAboutByLineAndTheRunGoesOn) {
    Play(R"({"t":0.1,"tap":"PlaySingleButton"}
{"t":0.2,"down":"LeftControl"}
{"t":0.3,"slide":"LeftControl","to":"RightControl"}
{"t":0.4,"up":"RightControl"}
{"t":0.5,"down":"RightControl"}
{"t":0.6,"slide":"RightControl","to":"LeftControl"}
{"t":0.7,"up":"LeftControl"}
)");
    play->SetActive(false);
    left->SetActive(false);
    EXPECT_EQ(FrameAt(0.1), Log{});
    EXPECT_EQ(FrameAt(0.2), Log{});
    EXPECT_EQ(FrameAt(0.3), Log{});   // a finger that never went down slides nowhere
    EXPECT_EQ(FrameAt(0.4), Log{});
    EXPECT_EQ(FrameAt(0.5).size(), 2u);
    EXPECT_EQ(FrameAt(0.6), Log{});   // the finger stays on the right control
    const std::string finger = std::to_string(GuiSystem::FIRST_SCRIPT_FINGER_ID);
    // The script's last line lifts by the name LeftControl, although the slide there failed. The
    // finger answers to the slide's target even when it stays put, so a script can go on as
    // written and leave no finger held.
    EXPECT_EQ(FrameAt(0.7), (Log{"RightControl up " + finger, "RightControl exit " + finger}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{
                              "inputs.jsonl: line 1: no widget \"PlaySingleButton\" is shown to tap",
                              "inputs.jsonl: line 2: no widget \"LeftControl\" is shown to press",
                              "inputs.jsonl: line 6: no widget \"LeftControl\" is shown to slide onto; the finger "
                              "stays where it is",
                          }));
}

// Hiding a held control ends the press in the next frame, with an up and an exit still sent to the
// hidden control. The "up" at 0.6 then finds no finger and passes without a warning.
TEST_F(ScriptedPointersTest, AFingerLiftsFromAControlHiddenWhileItWasHeld) {
    Play(R"({"t":0.2,"down":"LeftControl"}
{"t":0.6,"up":"LeftControl"}
{"t":0.8,"down":"LeftControl"}
)");
    const std::string finger = std::to_string(GuiSystem::FIRST_SCRIPT_FINGER_ID);
    EXPECT_EQ(FrameAt(0.2).size(), 2u);
    left->SetActive(false);
    EXPECT_EQ(Frame(), (Log{"LeftControl up " + finger, "LeftControl exit " + finger}));
    EXPECT_EQ(FrameAt(0.6), Log{});
    left->SetActive(true);
    // The finger was lifted, so it is free for the next press.
    EXPECT_EQ(FrameAt(0.8), (Log{"LeftControl enter " + finger, "LeftControl down " + finger}));
    EXPECT_TRUE(Warnings().empty());
}

}  // namespace
