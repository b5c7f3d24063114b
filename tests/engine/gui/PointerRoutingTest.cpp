#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Button.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/Image.h"
#include "engine/gui/TextLabel.h"
#include "engine/gui/IPointerHandler.h"
#include "engine/gui/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/scene/FrameLoop.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Writes every notification it receives as "<object> <notice> <pointer>".
struct Recorder : Component, IPointerHandler {
    explicit Recorder(Log* log) : _log(log) {}
    void OnPointerDown(const PointerEvent& e) override { Write("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Write("up", e); }
    void OnPointerEnter(const PointerEvent& e) override { Write("enter", e); }
    void OnPointerExit(const PointerEvent& e) override { Write("exit", e); }
    void OnPointerClick(const PointerEvent& e) override { Write("click", e); }

private:
    void Write(const char* notice, const PointerEvent& e) {
        _log->push_back(Owner().Name() + " " + notice + " " + (e.IsMouse() ? "mouse" : std::to_string(e.pointerId)));
    }
    Log* _log;
};

// Writes each drag it receives as "drag <pointer> <x>".
struct DragRecorder : Component, IPointerHandler {
    explicit DragRecorder(Log* log) : _log(log) {}
    void OnPointerDrag(const PointerEvent& e) override {
        _log->push_back("drag " + (e.IsMouse() ? std::string("mouse") : std::to_string(e.pointerId)) + " " +
                        std::to_string(static_cast<int>(e.position.x)));
    }

private:
    Log* _log;
};

// The game screen's three controls: move left and right at the bottom left, jump at the bottom right.
class PointerRouting : public ::testing::Test {
protected:
    VirtualClock clock;
    Scene scene{clock};
    GuiSystem& gui = scene.AddSystem<GuiSystem>(scene);
    FrameLoop loop{scene, false};
    Log log;
    SceneObject& canvas = scene.CreateObject("Canvas");
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
    SceneObject* jump = nullptr;

    void SetUp() override {
        canvas.AddComponent<Canvas>();
        // The screen is 1920 x 1080 pixels and each control 200 x 200. Left covers x 40 to 240,
        // Right 300 to 500 and Jump 1680 to 1880, with centres at y 940 counted from the top. The
        // 60 pixels between Left and Right belong to neither.
        left = &AddControl("Left", {0, 0}, {40, 40});
        right = &AddControl("Right", {0, 0}, {300, 40});
        jump = &AddControl("Jump", {1, 0}, {-240, 40});
    }

    SceneObject& AddControl(const char* name, Vec2 anchor, Vec2 position) {
        SceneObject& o = scene.CreateObject(name, &canvas);
        RectTransform& rect = o.AddComponent<RectTransform>();
        // Equal anchors give a fixed size, and the pivot at (0, 0) makes the position that of the
        // lower left corner. No image is added: the handler and its rectangle are enough to
        // receive pointers.
        rect.anchorMin = rect.anchorMax = anchor;
        rect.pivot = {0, 0};
        rect.anchoredPosition = position;
        rect.sizeDelta = {200, 200};
        o.AddComponent<Recorder>(&log);
        return o;
    }

    Vec2 CenterOf(const SceneObject& widget) {
        Vec2 at;
        EXPECT_TRUE(GuiSystem::ScreenCenterOf(widget, at));
        return at;
    }

    Log Frame() {
        // Clearing first would drop a notice sent straight from an input call, so the expected
        // logs also show that delivery waits for the frame.
        log.clear();
        loop.RunFrame();
        return log;
    }
};

TEST_F(PointerRouting, TwoFingersWorkThreeControlsAndASlideExitsOneControlAndEntersTheNext) {
    gui.PointerDown(0, CenterOf(*left));
    gui.PointerDown(1, CenterOf(*jump));
    EXPECT_EQ(Frame(), (Log{"Left enter 0", "Left down 0", "Jump enter 1", "Jump down 1"}));

    gui.PointerMove(0, CenterOf(*left) + Vec2{30, 0});   // still on the left control
    gui.PointerMove(0, CenterOf(*right));
    EXPECT_EQ(Frame(), (Log{"Left exit 0", "Right enter 0"}));

    // Down and up on the same control make a click. The exit follows because a lifted finger is no
    // longer over anything.
    gui.PointerUp(1, CenterOf(*jump));
    EXPECT_EQ(Frame(), (Log{"Jump up 1", "Jump click 1", "Jump exit 1"}));

    // The left control took the press, so it gets the release; the finger lifts off the right one.
    gui.PointerUp(0, CenterOf(*right));
    EXPECT_EQ(Frame(), (Log{"Left up 0", "Right exit 0"}));
    EXPECT_EQ(Frame(), Log{});
}

// A held pointer drags the control that took its press with every move, on it or off it, and
// nothing else; a pointer that is not held drags nothing.
TEST_F(PointerRouting, AHeldPointerDragsTheControlThatTookThePressWithEveryMove) {
    std::vector<std::string> drags;
    left->AddComponent<DragRecorder>(&drags);
    jump->AddComponent<DragRecorder>(&drags);
    for (const int pointer : {PointerEvent::MOUSE_ID, 2}) {
        SCOPED_TRACE(pointer);
        drags.clear();
        const std::string who = pointer == PointerEvent::MOUSE_ID ? "mouse" : "2";
        const Vec2 onLeft = CenterOf(*left), onJump = CenterOf(*jump);
        gui.PointerMove(pointer, {1000, 500});            // the mouse hovers; a finger is not there yet
        gui.PointerDown(pointer, onLeft);
        gui.PointerMove(pointer, onLeft + Vec2{10, 0});
        gui.PointerMove(pointer, onJump);                 // over another control: still the left's drag
        gui.PointerUp(pointer, onJump);
        gui.PointerMove(pointer, onLeft);
        Frame();
        Frame();   // a still pointer, checked again each frame, drags nothing
        EXPECT_EQ(drags, (std::vector<std::string>{"drag " + who + " " + std::to_string(static_cast<int>(onLeft.x) + 10),
                                                   "drag " + who + " " + std::to_string(static_cast<int>(onJump.x))}));
    }
}

TEST_F(PointerRouting, AFingerThatLandsBesideAControlEntersItBySliding) {
    gui.PointerDown(3, {1000, 500});
    EXPECT_EQ(Frame(), Log{});
    gui.PointerMove(3, CenterOf(*jump));
    EXPECT_EQ(Frame(), (Log{"Jump enter 3"}));
    // Entering by a slide is not a press: the lift gives neither up nor click, just the exit.
    gui.PointerUp(3, CenterOf(*jump));
    EXPECT_EQ(Frame(), (Log{"Jump exit 3"}));
}

TEST_F(PointerRouting, TheMouseHoversWithoutPressingAndStaysOverAControlAfterTheRelease) {
    gui.PointerMove(PointerEvent::MOUSE_ID, CenterOf(*left));
    EXPECT_EQ(Frame(), (Log{"Left enter mouse"}));
    gui.PointerDown(PointerEvent::MOUSE_ID, CenterOf(*left));
    // No exit follows the release: the mouse, unlike a finger, still has a position.
    gui.PointerUp(PointerEvent::MOUSE_ID, CenterOf(*left));
    EXPECT_EQ(Frame(), (Log{"Left down mouse", "Left up mouse", "Left click mouse"}));

    // Dragged off before the release: no click.
    gui.PointerDown(PointerEvent::MOUSE_ID, CenterOf(*left));
    gui.PointerMove(PointerEvent::MOUSE_ID, {1000, 500});
    gui.PointerUp(PointerEvent::MOUSE_ID, {1000, 500});
    EXPECT_EQ(Frame(), (Log{"Left down mouse", "Left exit mouse", "Left up mouse"}));
}

TEST_F(PointerRouting, MovesAndReleasesOfAFingerThatNeverTouchedAreIgnored) {
    gui.PointerMove(2, CenterOf(*left));
    gui.PointerUp(2, CenterOf(*left));
    // MAX_FINGERS itself is already one too many, as finger ids count from 0.
    gui.PointerDown(PointerRouter::MAX_FINGERS, CenterOf(*left));   // beyond the fingers a hand has
    EXPECT_EQ(Frame(), Log{});
}

TEST_F(PointerRouting, AControlHiddenUnderAHeldFingerIsLetGoOfOnceAndThenReceivesNothing) {
    gui.PointerDown(0, CenterOf(*left));
    Frame();
    // The frame notices the hidden control without new input. Its press ends with an up and no
    // click, and the exit comes last.
    left->SetActive(false);
    EXPECT_EQ(Frame(), (Log{"Left up 0", "Left exit 0"}));
    EXPECT_EQ(Frame(), Log{});
    gui.PointerDown(1, CenterOf(*left));
    gui.PointerUp(1, CenterOf(*left));
    EXPECT_EQ(Frame(), Log{});

    // Shown again under the finger that still touches: it is entered, but holds no press.
    left->SetActive(true);
    EXPECT_EQ(Frame(), (Log{"Left enter 0"}));
    // The earlier press ended when the control was hidden, so the lift brings no second up.
    gui.PointerUp(0, CenterOf(*left));
    EXPECT_EQ(Frame(), (Log{"Left exit 0"}));
}

TEST_F(PointerRouting, AControlThatMovesUnderAStillFingerIsExitedAndTheOneNowThereEntered) {
    gui.PointerDown(0, CenterOf(*left));
    Frame();
    // Left goes 360 units up and Right takes its place under the finger, which sends no event of
    // its own. The widget under a held finger must therefore be looked up again in a frame without
    // input.
    left->GetComponent<RectTransform>()->anchoredPosition = {40, 400};
    right->GetComponent<RectTransform>()->anchoredPosition = {40, 40};
    EXPECT_EQ(Frame(), (Log{"Left exit 0", "Right enter 0"}));
}

TEST_F(PointerRouting, TapTouchesTheNamedShownWidgetAndLiftsAgain) {
    // Tap queues a press and a release at once, so five notices arrive in a single frame under the
    // tap's own finger id.
    EXPECT_TRUE(gui.Tap("Jump"));
    EXPECT_EQ(Frame(), (Log{"Jump enter " + std::to_string(GuiSystem::TAP_FINGER_ID),
                            "Jump down " + std::to_string(GuiSystem::TAP_FINGER_ID),
                            "Jump up " + std::to_string(GuiSystem::TAP_FINGER_ID),
                            "Jump click " + std::to_string(GuiSystem::TAP_FINGER_ID),
                            "Jump exit " + std::to_string(GuiSystem::TAP_FINGER_ID)}));
    scene.CreateObject("Lever");   // a world object of the same name, made first, does not count
    AddControl("Lever", {0.5f, 0.5f}, {0, 0});
    EXPECT_TRUE(gui.Tap("Lever"));
    EXPECT_EQ(Frame().front(), "Lever enter " + std::to_string(GuiSystem::TAP_FINGER_ID));
    // A hidden or unknown name gives false and queues nothing, as the empty log confirms.
    jump->SetActive(false);
    EXPECT_FALSE(gui.Tap("Jump"));
    EXPECT_FALSE(gui.Tap("NoSuchButton"));
    EXPECT_EQ(Frame(), Log{});
}

TEST_F(PointerRouting, TapFollowsTheCanvasScaleOfTheScreen) {
    gui.SetScreenSize({960, 540});
    EXPECT_TRUE(gui.Tap("Right"));
    Log got = Frame();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), "Right enter " + std::to_string(GuiSystem::TAP_FINGER_ID));
    // Half the screen size halves the scale. Right's centre is 400 from the left and 140 from the
    // bottom in canvas units, so 200 and 70 in pixels, and 540 - 70 = 470 from the top.
    EXPECT_EQ(CenterOf(*right), (Vec2{200, 470}));
}

TEST_F(PointerRouting, AnImageOnTopKeepsPointersFromTheControlBelowAndALabelDoesNot) {
    SceneObject& caption = scene.CreateObject("Caption", &canvas);
    caption.AddComponent<RectTransform>().sizeDelta = {4000, 4000};   // over everything
    caption.AddComponent<TextLabel>().text = "Go";
    gui.Tap("Left");
    // Enter, down, up, click and exit: the tap passed through the label.
    EXPECT_EQ(Frame().size(), 5u);

    SceneObject& cover = scene.CreateObject("Cover", &canvas);
    cover.AddComponent<RectTransform>().sizeDelta = {4000, 4000};
    // Made last, so it lies on top. With raycastTarget on, an image takes the pointer even without
    // a handler of its own.
    cover.AddComponent<Image>();
    gui.PointerDown(0, CenterOf(*left));
    gui.PointerUp(0, CenterOf(*left));
    EXPECT_EQ(Frame(), Log{});

    cover.GetComponent<Image>()->raycastTarget = false;
    gui.PointerDown(0, CenterOf(*left));
    EXPECT_EQ(Frame(), (Log{"Left enter 0", "Left down 0"}));
}

TEST_F(PointerRouting, APointerOnAControlsChildImageReachesTheControl) {
    SceneObject& icon = scene.CreateObject("Icon", jump);
    icon.AddComponent<RectTransform>().sizeDelta = {50, 50};
    icon.AddComponent<Image>();
    // Icon has no handler, so the notice goes up to its parent, and the log names Jump.
    gui.PointerDown(0, CenterOf(icon));
    EXPECT_EQ(Frame(), (Log{"Jump enter 0", "Jump down 0"}));
}

TEST_F(PointerRouting, ANonInteractableButtonStillCoversWhatLiesBelow) {
    SceneObject& skip = scene.CreateObject("Skip", left);
    skip.AddComponent<RectTransform>();
    skip.AddComponent<Image>();
    Button& button = skip.AddComponent<Button>();
    int clicks = 0;
    auto clicked = button.onClick.AddListener([&] { ++clicks; });
    button.SetInteractable(false);
    // Tap finds the button and returns true, but the disabled button keeps the touch: nothing is
    // passed on to Left, its parent, which would log it.
    EXPECT_TRUE(gui.Tap("Skip"));
    EXPECT_EQ(Frame(), Log{});
    EXPECT_EQ(clicks, 0);
    button.SetInteractable(true);
    EXPECT_TRUE(gui.Tap("Skip"));
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, AClickHandlerMayTapAnotherButtonWhichHappensNextFrame) {
    SceneObject& play = scene.CreateObject("Play", &canvas);
    play.AddComponent<RectTransform>();
    play.AddComponent<Image>();
    auto tapping = play.AddComponent<Button>().onClick.AddListener([&] { gui.Tap("Jump"); });
    gui.Tap("Play");
    // Play has no recorder, so its click leaves no entry. An empty log means that the tap made
    // inside the handler has not reached Jump yet.
    EXPECT_EQ(Frame(), Log{});
    EXPECT_EQ(Frame().size(), 5u);
}

// SDL's own events, as the window delivers them.
class SdlPointerRouting : public PointerRouting {
protected:
    void SetUp() override {
        // The event subsystem must run before events are pushed. SDL counts these starts, so each
        // is paired with the quit in TearDown.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        PointerRouting::SetUp();
        Frame();   // the system starts watching SDL's events
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    void PushFinger(Uint32 type, SDL_FingerID finger, Vec2 screen) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        // SDL gives finger positions as fractions of the window, from 0 to 1, hence the division
        // by the screen size. Mouse positions come in whole window points.
        e.tfinger.x = screen.x / 1920;
        e.tfinger.y = screen.y / 1080;
        SDL_PushEvent(&e);
    }
    void PushMouseButton(Uint32 type, Uint32 which, Vec2 screen) {
        SDL_Event e{};
        e.type = type;
        // SDL marks mouse events it makes from touches with SDL_TOUCH_MOUSEID in this field; 0
        // stands here for a real mouse.
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(screen.x);
        e.button.y = static_cast<Sint32>(screen.y);
        SDL_PushEvent(&e);
    }
};

TEST_F(SdlPointerRouting, FingersBecomePointersOfTheirOwnAndSlideAcrossControls) {
    // SDL's finger ids can be large numbers; they are mapped to the first free pointers, here 0
    // and 1.
    PushFinger(SDL_FINGERDOWN, 7001, CenterOf(*left));
    PushFinger(SDL_FINGERDOWN, 7002, CenterOf(*jump));
    EXPECT_EQ(Frame(), (Log{"Left enter 0", "Left down 0", "Jump enter 1", "Jump down 1"}));
    PushFinger(SDL_FINGERMOTION, 7001, CenterOf(*right));
    PushFinger(SDL_FINGERUP, 7002, CenterOf(*jump));
    EXPECT_EQ(Frame(), (Log{"Left exit 0", "Right enter 0", "Jump up 1", "Jump click 1", "Jump exit 1"}));
    PushFinger(SDL_FINGERUP, 7001, CenterOf(*right));
    // A new finger takes the first free pointer again.
    PushFinger(SDL_FINGERDOWN, 7003, CenterOf(*jump));
    EXPECT_EQ(Frame(), (Log{"Left up 0", "Right exit 0", "Jump enter 0", "Jump down 0"}));
}

TEST_F(SdlPointerRouting, MouseEventsMadeUpFromTouchesAreNotASecondPointer) {
    // Such an event repeats a touch that also arrives as a finger event; counting both would press
    // the control twice.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, CenterOf(*left));
    PushMouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, CenterOf(*left));
    EXPECT_EQ(Frame(), Log{});
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 0, CenterOf(*left));
    PushMouseButton(SDL_MOUSEBUTTONUP, 0, CenterOf(*left));
    EXPECT_EQ(Frame(), (Log{"Left enter mouse", "Left down mouse", "Left up mouse", "Left click mouse"}));
}

TEST_F(SdlPointerRouting, WindowPointsAreScaledToTheDrawingArea) {
    // A window of half the drawing area's pixels in each direction, as on a high-density screen.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("pointers", 0, 0, 960, 540, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    const Vec2 target = CenterOf(*right);   // in drawing pixels of 1920 x 1080
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // The window id leads to the window's size, which the scaling needs. The mouse point (200,
    // 470) in the 960 x 540 window becomes (400, 940) on the screen.
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(target.x / 2);
    e.button.y = static_cast<Sint32>(target.y / 2);
    SDL_PushEvent(&e);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.windowID = SDL_GetWindowID(window);
    finger.tfinger.touchId = 1;
    finger.tfinger.fingerId = 5;
    // Fractions do not depend on the window's size, so the finger's position is not halved like
    // the mouse's.
    finger.tfinger.x = CenterOf(*jump).x / 1920;
    finger.tfinger.y = CenterOf(*jump).y / 1080;
    SDL_PushEvent(&finger);
    EXPECT_EQ(Frame(), (Log{"Right enter mouse", "Right down mouse", "Jump enter 0", "Jump down 0"}));
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
