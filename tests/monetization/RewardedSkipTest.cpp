// The rewarded video behind the game screen's skip button, on the game's real screens and the
// stand-in SDK: the button follows the once-a-second announcements, a video watched to the end
// finishes the level once, and one closed early, or rewarded while the game screen is closed,
// finishes nothing. Full-screen ads hold the world apart from the pause button.
#include <gtest/gtest.h>

#include "../ui/UiScene.h"
#include "core/GameData.h"
#include "core/GameScreenEvents.h"
#include "engine/scene/EngineContext.h"
#include "engine/gui/Button.h"
#include "sdk/ads/AdSdk.h"

namespace tagalong::testing {
namespace {

class RewardedSkip : public UiScene {
protected:
    RewardedSkip() {
        settings.interstitialCloseSeconds = 1;
        settings.rewardedVideoSeconds = 2;
        sdk::ads::AdSdk::SetObserver([this](bool isCallback, std::string_view name, const nlohmann::ordered_json&) {
            if (isCallback) callbacks.emplace_back(name);
            else calls.emplace_back(name);
        });
    }
    ~RewardedSkip() override { sdk::ads::AdSdk::SetObserver(nullptr); }

    // The boot scene on the SDK, played up to a level in progress with a rewarded video loaded.
    void PlayWithAVideoReady() {
        ads = &scene.AddSystem<sdk::ads::AdSdk>(scene, settings, 3);
        LoadBoot();
        RunFor(2.1);
        StartPlaying();
        LogChannels();
        ASSERT_TRUE(AdManager::Instance(&scene));
        RunFor(2);
        ASSERT_TRUE(AdManager::Instance(&scene)->CheckRewardedReady());
    }
    engine::Button& Skip() { return *Game().SkipButton; }
    template <class Condition>
    bool RunUntil(Condition condition, double limit = 30) {
        const double end = clock.Now() + limit;
        while (!condition() && clock.Now() < end) loop.RunFrame();
        return condition();
    }
    int Called(const std::string& name) const { return static_cast<int>(std::count(calls.begin(), calls.end(), name)); }
    int Delivered(const std::string& name) const {
        return static_cast<int>(std::count(callbacks.begin(), callbacks.end(), name));
    }
    void CloseTheAd() {
        ASSERT_TRUE(RunUntil([this] { return ads->CloseButtonShown(); })) << "the ad shows its close button";
        Tap(sdk::ads::AdSdk::CLOSE_BUTTON);
    }

    sdk::ads::AdSettings settings;
    sdk::ads::AdSdk* ads = nullptr;
    std::vector<std::string> calls, callbacks;
};

TEST_F(RewardedSkip, TheSkipButtonFollowsTheAnnouncementsEverySecond) {
    settings.loadSeconds = 3;
    ads = &scene.AddSystem<sdk::ads::AdSdk>(scene, settings, 3);
    LoadBoot();
    RunFor(2.1);
    Tap("PlaySingleButton");
    LogChannels();
    // Started at 0.5 s, the video loads at 3.5 s: until then the tick says "not ready" every second.
    EXPECT_FALSE(Skip().Interactable());
    RunFor(3.5 - clock.Now() - 0.05);
    EXPECT_FALSE(Skip().Interactable());
    EXPECT_GE(Raised("OnRewardedAdNotReady"), 1);
    EXPECT_EQ(Raised("OnRewardedAdReady"), 0);
    RunFor(0.1);
    EXPECT_TRUE(Skip().Interactable()) << "ready as soon as the video has loaded";
    const int before = Raised("OnRewardedAdReady");
    RunFor(3);
    EXPECT_EQ(Raised("OnRewardedAdReady") - before, 3) << "once a second while one is loaded";
}

TEST_F(RewardedSkip, AVideoWatchedToTheEndFinishesTheLevelOnce) {
    PlayWithAVideoReady();
    const int watched = AdManager::watchedRewardedPerSession;
    const int loads = Called("LoadRewarded");
    Tap("SkipButton");
    EXPECT_EQ(Called("ShowRewarded"), 1);
    ASSERT_TRUE(RunUntil([this] { return ads->FullScreenAdShown(); }));
    EXPECT_TRUE(scene.WorldHeld());
    EXPECT_TRUE(AdManager::Instance(&scene)->rewardedInShowing);
    ASSERT_TRUE(RunUntil([this] { return Delivered("OnRewardedAdReceivedRewardEvent") == 1; }));
    Frames(1);
    EXPECT_EQ(Raised("FinishGameEvent"), 1);
    EXPECT_EQ(AdManager::watchedRewardedPerSession, watched + 1);
    EXPECT_TRUE(Skip().Interactable()) << "still ready while the video plays";
    CloseTheAd();
    EXPECT_EQ(Delivered("OnRewardedAdHiddenEvent"), 1);
    EXPECT_FALSE(scene.WorldHeld());
    EXPECT_FALSE(Skip().Interactable()) << "used up";
    EXPECT_EQ(Called("LoadRewarded"), loads + 1) << "the next video is asked for at once";
    RunFor(5);
    EXPECT_EQ(Raised("FinishGameEvent"), 1) << "one reward, one finish";
    EXPECT_EQ(Raised("FinishedGameEvent"), 1);
    EXPECT_FALSE(AdManager::Instance(&scene)->smallTimerIsCompleted) << "the close restarted the pacing";
}

TEST_F(RewardedSkip, AVideoClosedBeforeItsEndFinishesNothing) {
    settings.faults.closeBeforeReward = true;
    PlayWithAVideoReady();
    const int watched = AdManager::watchedRewardedPerSession;
    Tap("SkipButton");
    ASSERT_TRUE(RunUntil([this] { return Delivered("OnRewardedAdHiddenEvent") == 1; }));
    Frames(2);
    EXPECT_EQ(Delivered("OnRewardedAdReceivedRewardEvent"), 0);
    EXPECT_EQ(Raised("FinishGameEvent"), 0);
    EXPECT_EQ(AdManager::watchedRewardedPerSession, watched);
    EXPECT_FALSE(Skip().Interactable());
    EXPECT_TRUE(RunUntil([this] { return Skip().Interactable(); })) << "the next video loads";
}

TEST_F(RewardedSkip, ARewardWhileTheGameScreenIsClosedFinishesNothing) {
    PlayWithAVideoReady();
    Tap("PauseButton");
    Tap("ExitButton");
    ASSERT_EQ(OpenScreens(), std::vector<ScreenId>{ScreenId::Menu});
    ASSERT_EQ(Called("ShowInterstitial"), 1) << "the extra interstitial on leaving";
    CloseTheAd();
    ASSERT_TRUE(RunUntil([this] { return AdManager::Instance(&scene)->CheckRewardedReady(); }));
    AdManager::Instance(&scene)->ShowReward();
    ASSERT_TRUE(RunUntil([this] { return Delivered("OnRewardedAdReceivedRewardEvent") == 1; }));
    CloseTheAd();
    EXPECT_EQ(Raised("FinishGameEvent"), 0);
    EXPECT_EQ(Raised("FinishedGameEvent"), 0);
}

// A network's reward may come long after its video has closed. It finishes the level the skip
// button was tapped on while that level is still being played, and nothing once the level has
// finished by itself or been restarted.
struct LateReward {
    const char* name;
    void (*meanwhile)();   // what happens after the close and before the reward
    int finishes;          // finishes in all, each saved
};

class LateRewardedSkip : public RewardedSkip, public ::testing::WithParamInterface<LateReward> {};

TEST_P(LateRewardedSkip, FinishesOnlyTheLevelItsVideoWasWatchedOnWhileItIsPlayed) {
    settings.faults.callbackDelaySeconds = 1.5;
    PlayWithAVideoReady();
    const int played = GameData::Of(scene).PlayedLevelCount();
    Tap("SkipButton");
    CloseTheAd();   // the close button comes at the video's end, its reward 1.5 s later
    ASSERT_EQ(Delivered("OnRewardedAdReceivedRewardEvent"), 0);
    GetParam().meanwhile();
    ASSERT_TRUE(RunUntil([this] { return Delivered("OnRewardedAdReceivedRewardEvent") == 1; }));
    Frames(2);
    EXPECT_EQ(Raised("FinishedGameEvent"), GetParam().finishes);
    EXPECT_EQ(GameData::Of(scene).PlayedLevelCount() - played, GetParam().finishes) << "the saved progress";
}

INSTANTIATE_TEST_SUITE_P(
    RewardedSkip, LateRewardedSkip,
    ::testing::Values(LateReward{"StillPlaying", [] {}, 1},
                      LateReward{"FinishedMeanwhile", [] { GameScreenEvents::FinishGameEvent.Raise(); }, 1},
                      LateReward{"RestartedMeanwhile", [] { GameScreenEvents::RestartGameEvent.Raise(); }, 0}),
    [](const ::testing::TestParamInfo<LateReward>& p) { return std::string(p.param.name); });

// The pause button stops the world; an interstitial asked for by it holds the world on its own, and
// closing it leaves the game paused. While it is up the game's buttons below take no taps.
TEST_F(RewardedSkip, AnAdClosedOverThePausedGameLeavesItPaused) {
    PlayWithAVideoReady();
    RunFor(AdManager::SHORT_INTERVAL);
    ASSERT_TRUE(AdManager::Instance(&scene)->smallTimerIsCompleted);
    ASSERT_TRUE(AdManager::Instance(&scene)->isInterstitialLoaded);
    Tap("PauseButton");
    EXPECT_TRUE(scene.WorldPaused());
    ASSERT_TRUE(RunUntil([this] { return ads->FullScreenAdShown(); }));
    EXPECT_TRUE(scene.WorldHeld());
    EXPECT_TRUE(engine::Input::Of(scene).Held());
    Tap("ResumeButton");   // under the ad: the ad takes it
    EXPECT_TRUE(scene.WorldPaused());
    CloseTheAd();
    EXPECT_FALSE(scene.WorldHeld());
    EXPECT_FALSE(engine::Input::Of(scene).Held());
    EXPECT_TRUE(scene.WorldPaused()) << "still paused after the ad";
    const long steps = scene.PhysicsStepCount();
    RunFor(0.5);
    EXPECT_EQ(scene.PhysicsStepCount(), steps) << "the world stands still until the player resumes";
    EXPECT_EQ(OpenScreens(), std::vector<ScreenId>{ScreenId::Game});
}

}  // namespace
}  // namespace tagalong::testing
