#include <gtest/gtest.h>

#include <memory>

#include "UiScene.h"
#include "core/GameScreenEvents.h"
#include "engine/gui/RichTextLabel.h"
#include "game/GameManager.h"
#include "game/LoadedLevel.h"

using namespace tagalong;
using Lines = std::vector<std::string>;

namespace {

// The interface alone, with the game screen open and its pre-level panel waited out.
class GameScreenControls : public tagalong::testing::UiScene {
protected:
    void SetUp() override {
        // The referee counts the claims the counter shows; like the boot scene's, it comes before the screens.
        scene.CreateObject("GameManager").AddComponent<GameManager>();
        LoadUi();
        Ui().OpenScreen(ScreenId::Game, true);
        RunFor(GameScreen::PRE_LEVEL_SECONDS + 0.1);
        ASSERT_TRUE(Game().GameLayout->Owner().ActiveSelf());
        Listen(GameScreenEvents::MoveLeftStartControlEvent, "left start");
        Listen(GameScreenEvents::MoveLeftStopControlEvent, "left stop");
        Listen(GameScreenEvents::MoveRightStartControlEvent, "right start");
        Listen(GameScreenEvents::MoveRightStopControlEvent, "right stop");
        Listen(GameScreenEvents::JumpStartControlEvent, "jump start");
        Listen(GameScreenEvents::JumpStopControlEvent, "jump stop");
    }

    void Listen(engine::Channel<>& channel, std::string name) {
        _listening.push_back(channel.Subscribe([this, name](auto&) {
            // A touch may start or stop twice in a row (enter and down, up and exit): one line.
            if (controls.empty() || controls.back() != name) controls.push_back(name);
        }));
    }
    engine::Vec2 CenterOf(const char* widget) {
        engine::Vec2 at{-1, -1};
        engine::SceneObject* object = gui.FindWidget(widget);
        EXPECT_TRUE(object && engine::GuiSystem::ScreenCenterOf(*object, at)) << widget;
        return at;
    }
    static std::shared_ptr<LoadedLevel> LevelWithKeys(int keys) {
        auto level = std::make_shared<LoadedLevel>();
        level->StartKeyCount = keys;
        return level;
    }

    Lines controls;

private:
    std::vector<engine::Subscription> _listening;
};

}  // namespace

TEST_F(GameScreenControls, AFingerSlidingFromLeftToRightStopsLeftThenStartsRight) {
    gui.PointerDown(0, CenterOf("LeftControl"));
    Frames(2);
    gui.PointerMove(0, CenterOf("RightControl"));
    Frames(2);
    EXPECT_EQ(controls, (Lines{"left start", "left stop", "right start"}));
    // Lifting releases the control that took the press (left, stopped already) and leaves the right.
    gui.PointerUp(0, CenterOf("RightControl"));
    Frames(2);
    EXPECT_EQ(controls.back(), "right stop");
}

TEST_F(GameScreenControls, JumpWorksWithAnotherFingerOnAMoveControl) {
    gui.PointerDown(0, CenterOf("RightControl"));
    gui.PointerDown(1, CenterOf("JumpControl"));
    Frames(2);
    gui.PointerUp(1, CenterOf("JumpControl"));
    Frames(2);
    EXPECT_EQ(controls, (Lines{"right start", "jump start", "jump stop"}));
}

TEST_F(GameScreenControls, TheMouseHoveringOverAControlStartsNothingAndAClickPressesAndReleasesIt) {
    const int mouse = engine::PointerEvent::MOUSE_ID;
    gui.PointerMove(mouse, CenterOf("LeftControl"));
    Frames(2);
    gui.PointerMove(mouse, CenterOf("JumpControl"));
    Frames(2);
    EXPECT_TRUE(controls.empty());
    gui.PointerDown(mouse, CenterOf("JumpControl"));
    Frames(2);
    gui.PointerUp(mouse, CenterOf("JumpControl"));   // still over it: released, not left
    Frames(2);
    EXPECT_EQ(controls, (Lines{"jump start", "jump stop"}));
}

// The pause panel hides the controls: a thumb still on the move control must not keep the
// player running.
TEST_F(GameScreenControls, AControlHiddenWhileHeldLetsGo) {
    gui.PointerDown(0, CenterOf("LeftControl"));
    Frames(2);
    Game().OnPauseButtonClick();
    Frames(2);
    EXPECT_EQ(controls, (Lines{"left start", "left stop"}));
}

TEST_F(GameScreenControls, TheKeyCounterShowsTheRefereesClaimsFromEachStartAndIsNotCapped) {
    const engine::RichTextLabel& counter = *Game().KeyCountText;
    GameScreenEvents::ResetGameEvent.Raise();
    GameScreenEvents::LevelLoadedEvent.Raise(LevelWithKeys(3));
    EXPECT_EQ(counter.text, "0/3");
    GameScreenEvents::KeyClaimedEvent.Raise();
    GameScreenEvents::KeyClaimedEvent.Raise();
    EXPECT_EQ(counter.text, "2/3");
    GameScreenEvents::KeyClaimedEvent.Raise();
    GameScreenEvents::KeyClaimedEvent.Raise();
    EXPECT_EQ(counter.text, "4/3");
    // Closed, the screen still follows the level: the next load starts from zero.
    Ui().OpenScreen(ScreenId::Menu, true);
    GameScreenEvents::ResetGameEvent.Raise();
    GameScreenEvents::LevelLoadedEvent.Raise(LevelWithKeys(2));
    EXPECT_EQ(counter.text, "0/2");
}
