#include <gtest/gtest.h>

#include "UiScene.h"
#include "core/AppStartScreenEvents.h"
#include "engine/gui/Image.h"
#include "engine/scene/DisplaySettings.h"
#include "ui/AppStartScreen.h"
#include "ui/UIManager.h"

using namespace tagalong;
using Ids = std::vector<ScreenId>;

namespace {

class StartScreen : public tagalong::testing::UiScene {
protected:
    AppStartScreen& Start() { return *Ui().GetScreenById<AppStartScreen>(ScreenId::AppStart); }
    // Runs frames until `steps` physics steps have passed since the screen opened.
    void RunSteps(long steps) {
        while (scene.PhysicsStepCount() < steps) loop.RunFrame();
    }
};

}  // namespace

TEST_F(StartScreen, LoadingEndsOnce2000MsAfterEntryAndTheMenuReplacesTheScreen) {
    std::vector<double> ended;
    engine::Subscription seen = AppStartScreenEvents::AppLoadingEndedEvent.Subscribe([&](auto&) { ended.push_back(clock.Now()); });
    LoadUi();
    RunFor(1.95);
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(OpenScreens(), Ids{ScreenId::AppStart});
    RunFor(3);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_NEAR(ended[0], 2.0, 1.0 / 60);
    EXPECT_EQ(OpenScreens(), Ids{ScreenId::Menu});
    EXPECT_EQ(Ui().PreviousScreenId(), ScreenId::AppStart);
}

TEST_F(StartScreen, WithNobodyListeningForTheEndOfLoadingTheStartScreenStaysOpen) {
    LoadUi();
    AppStartScreen& start = Start();
    Screen& menu = *Ui().GetScreenById(ScreenId::Menu);
    auto* manager = dynamic_cast<UIManager*>(&Ui());
    ASSERT_NE(manager, nullptr);
    scene.Destroy(*manager);   // its teardown drops its subscriptions; the screens stay
    Frames(1);
    ASSERT_FALSE(AppStartScreenEvents::AppLoadingEndedEvent.HasSubscribers());
    LogChannels();
    RunFor(4);
    EXPECT_TRUE(start.IsScreenOpened());
    EXPECT_TRUE(start.Owner().ActiveSelf());
    EXPECT_FALSE(menu.IsScreenOpened());
    EXPECT_EQ(Raised("AppLoadingEndedEvent"), 0);
}

// Three steps, each eased out from where the last one ended: 0.25 over 0.2 s, 0.75 over 0.8 s and
// 1 over 0.25 s, on the physics steps.
TEST_F(StartScreen, TheBarFillsInThreeEasedStepsOnThePhysicsSteps) {
    LoadUi();
    EXPECT_EQ(engine::Tweens::Of(scene).DefaultUpdate().update, engine::TweenUpdate::PhysicsStep);
    EXPECT_EQ(scene.GetDisplaySettings().VSyncCount(), 1);
    const engine::Image& bar = *Start().FillImage;
    EXPECT_EQ(bar.fillAmount, 0);
    struct Case {
        double seconds;
        float fill;
    };
    for (const Case& c : {Case{0.1, 0.1875f}, Case{0.2, 0.25f}, Case{0.6, 0.625f}, Case{1.0, 0.75f},
                          Case{1.1, 0.91f}, Case{1.25, 1.f}, Case{1.9, 1.f}}) {
        RunSteps(std::lround(c.seconds / engine::Scene::PHYSICS_STEP));
        EXPECT_NEAR(bar.fillAmount, c.fill, 1e-4) << "at " << c.seconds << " s";
    }
}

// A designer who jumps straight into a level closes the start screen before its loading has
// ended; the end of loading must not pull the game back to the menu afterwards.
TEST_F(StartScreen, ClosingTheStartScreenEarlyDropsItsLoadingRun) {
    LoadUi();
    RunFor(0.5);
    Ui().OpenScreen(ScreenId::Game, true);
    LogChannels();
    RunFor(3);
    EXPECT_EQ(Raised("AppLoadingEndedEvent"), 0);
    EXPECT_EQ(Ui().CurrentScreenId(), ScreenId::Game);
    EXPECT_EQ(OpenScreens(), Ids{ScreenId::Game});
}
