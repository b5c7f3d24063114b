// The ad manager on the stand-in SDK: start-up, the "noads" preference, the banner's wait for the
// SDK, interstitial pacing on the clock and the retries of failed loads.
#include <gtest/gtest.h>

#include "AdScene.h"

namespace tagalong::testing {
namespace {

// Conditions are looked at between frames, so a measured time can be late by up to one frame; the
// interval checks allow for that.
constexpr double FRAME = 1.0 / 60;

using AdManagerStart = AdScene;

// No frame runs between Start() and the first checks, so the first three SDK calls have to be made
// while the component is being added. Privacy waits for initialisation, which needs frames.
TEST_F(AdManagerStart, StartsTheSdkWithTheBuildsKeyAndDeclaresPrivacyOnceItIsUp) {
    Start();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].name, "SetSecondaryNetworkDataProcessingOptions");
    EXPECT_EQ(lines[0].arguments["options"], nlohmann::ordered_json::array());
    EXPECT_EQ(lines[1].name, "SetKey");
    EXPECT_EQ(lines[1].arguments["keyLength"], 86) << "the trace shows the key's length, never the key";
    EXPECT_EQ(lines[2].name, "StartInitialization");
    EXPECT_FALSE(manager->isInitialized);
    EXPECT_EQ(Count("SetPrivacy"), 0);

    ASSERT_TRUE(RunUntil([this] { return manager->isInitialized; }));
    ASSERT_EQ(Count("SetPrivacy"), 1);
    // The count of one asserted just before guarantees that find_if does not return end(), so the
    // index is valid. The reference points into lines, which may reallocate as later calls are
    // recorded, so it is read before more frames run.
    const auto& privacy = lines[static_cast<size_t>(std::find_if(lines.begin(), lines.end(), [](const Line& l) {
                                                       return l.name == "SetPrivacy";
                                                   }) - lines.begin())].arguments;
    EXPECT_EQ(privacy["hasUserConsent"], true);
    EXPECT_EQ(privacy["isAgeRestrictedUser"], false);
    EXPECT_EQ(privacy["doNotSell"], false);
    // Each ad unit id has to be 16 lowercase hexadecimal digits; npos means that no other
    // character was found.
    for (const std::string& id : {manager->interstitialAdUnitId, manager->rewardedAdUnitId, manager->bannerAdUnitId,
                                  manager->mrecAdUnitId}) {
        EXPECT_EQ(id.size(), 16u) << id;
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    }
    Frames(2);
    EXPECT_TRUE(ads->BannerShown());
}

// "noads" is compared with "true" exactly: the rewarded video starts either way.
TEST_F(AdManagerStart, NoAdsTrueAtStartKeepsBannerInterstitialsAndPacingOffButNotTheRewardedVideo) {
    struct Case {
        const char* value;   // nullptr: not saved
        bool adsOn;
    };
    for (const Case c : {Case{nullptr, true}, Case{"True", true}, Case{"false", true}, Case{"true", false}}) {
        SCOPED_TRACE(c.value ? c.value : "(none)");
        lines.clear();
        engine::VirtualClock caseClock;
        engine::Scene caseScene{caseClock};
        caseScene.AddSystem<engine::GuiSystem>(caseScene).SetScreenSize({1920, 1080});
        auto& caseAds = caseScene.AddSystem<sdk::ads::AdSdk>(caseScene, settings, 7);
        if (c.value) caseScene.Context().Prefs().SetString(AdManager::NO_ADS_KEY, c.value);   // none: unsaved
        AdManager& m = caseScene.CreateObject("AdManager").AddComponent<AdManager>();
        engine::FrameLoop caseLoop{caseScene, false};
        caseLoop.RunUntil(3);
        EXPECT_TRUE(m.isInitialized);
        EXPECT_EQ(Count("CreateBanner") == 1 && Count("ShowBanner") == 1, c.adsOn);
        EXPECT_EQ(caseAds.BannerShown(), c.adsOn);
        EXPECT_EQ(Count("LoadInterstitial") == 1, c.adsOn);
        EXPECT_EQ(m.timerIsCompleted, !c.adsOn) << "the pacing timer runs only with ads on";
        EXPECT_EQ(Count("LoadRewarded"), 1);
        EXPECT_TRUE(m.CheckRewardedReady());
    }
}

TEST_F(AdManagerStart, NoAdsSetLaterStopsInterstitialsAtOnceAndLeavesTheBannerUp) {
    Start();
    ASSERT_TRUE(RunUntil([this] { return manager->isInterstitialLoaded && manager->timerIsCompleted; }));
    scene.Context().Prefs().SetString(AdManager::NO_ADS_KEY, "true");
    EXPECT_FALSE(manager->ShowInterstitialOnFinish());
    EXPECT_FALSE(manager->ShowInterstitialOnPause());
    manager->ExtraInterstitial();
    Frames(30);
    EXPECT_EQ(Count("ShowInterstitial"), 0);
    EXPECT_EQ(Count("IsInterstitialReady"), 0);
    EXPECT_TRUE(ads->BannerShown()) << "nothing hides the banner already up";
    // The rewarded video is not gated.
    ASSERT_TRUE(manager->CheckRewardedReady());
    manager->ShowReward();
    CloseTheAd();
    EXPECT_EQ(Count("OnRewardedAdHiddenEvent"), 1);
    EXPECT_TRUE(manager->timerIsCompleted) << "with noads the video's close restarts no pacing";
}

TEST_F(AdManagerStart, ShowBannerTwiceBeforeTheSdkIsUpLeavesOneWaitingRoutine) {
    Start();
    manager->ShowBanner();
    manager->ShowBanner();
    EXPECT_FALSE(manager->isInitialized);
    // The interstitial takes 1 s to load once the SDK is up, which gives the waiting banner
    // routine time to finish before the calls are counted.
    ASSERT_TRUE(RunUntil([this] { return Count("OnInterstitialLoadedEvent") > 0; }));
    // Initialisation shows the banner once, and the one routine left waiting once more.
    EXPECT_EQ(Count("ShowBanner"), 2);
}

TEST_F(AdManagerStart, BannerAndMrecCallsBeforeInitialisationAskNothingButCreatingTheMrec) {
    // Faults are set before Start(), since that is where the settings are handed to the SDK.
    settings.faults.neverInitialize = true;
    Start();
    manager->HideBanner();
    manager->DestroyBanner();
    manager->HideMREC();
    manager->CreateMREC();
    manager->ShowMREC();
    RunFor(5);
    EXPECT_EQ(Count("HideBanner") + Count("DestroyBanner") + Count("HideMrec") + Count("ShowMrec"), 0);
    EXPECT_EQ(Count("CreateMrec"), 1);
    EXPECT_TRUE(manager->mrecCreated);
    EXPECT_FALSE(manager->CheckRewardedReady());
    EXPECT_FALSE(manager->ShowInterstitialOnPause());
    EXPECT_EQ(Count("LoadInterstitial") + Count("LoadRewarded"), 0) << "nothing is requested before the SDK is up";
}

using InterstitialPacing = AdScene;

// After a close, pause interstitials wait 10 s and end-of-level ones 40 s, even with the next one
// already loaded; the extra one on leaving waits for nothing but the load.
TEST_F(InterstitialPacing, AfterACloseTheTwoWindowsOpenAtTenAndFortySeconds) {
    enum class Show { Pause, Finish, Extra };
    struct Case {
        double after;
        Show show;
        bool shown;
    };
    const Case cases[] = {{9.9, Show::Pause, false},   {10.1, Show::Pause, true},  {10.1, Show::Finish, false},
                          {39.9, Show::Finish, false}, {40.1, Show::Finish, true}, {1.1, Show::Extra, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.after) + " s, case " + std::to_string(static_cast<int>(c.show)));
        lines.clear();
        engine::VirtualClock caseClock;
        engine::Scene caseScene{caseClock};
        auto& caseGui = caseScene.AddSystem<engine::GuiSystem>(caseScene);
        caseGui.SetScreenSize({1920, 1080});
        auto& caseAds = caseScene.AddSystem<sdk::ads::AdSdk>(caseScene, settings, 7);
        AdManager& m = caseScene.CreateObject("AdManager").AddComponent<AdManager>();
        engine::FrameLoop caseLoop{caseScene, false};
        auto until = [&](auto condition) {
            while (!condition() && caseClock.Now() < 200) caseLoop.RunFrame();
            return condition();
        };
        ASSERT_TRUE(until([&] { return m.isInterstitialLoaded && m.timerIsCompleted; }));
        ASSERT_TRUE(m.ShowInterstitialOnFinish());
        ASSERT_TRUE(until([&] { return caseAds.CloseButtonShown(); }));
        ASSERT_TRUE(caseGui.Tap(sdk::ads::AdSdk::CLOSE_BUTTON));
        ASSERT_TRUE(until([&] { return Count("OnInterstitialHiddenEvent") == 1; }));
        const double closed = caseClock.Now();
        caseLoop.RunUntil(closed + c.after);
        if (c.after > 2) {
            EXPECT_TRUE(m.isInterstitialLoaded) << "the next one is loaded and waits";
        }
        if (c.show == Show::Extra) {
            m.ExtraInterstitial();
            EXPECT_EQ(Count("ShowInterstitial"), c.shown ? 2 : 1);
        } else {
            EXPECT_EQ(c.show == Show::Pause ? m.ShowInterstitialOnPause() : m.ShowInterstitialOnFinish(), c.shown);
            EXPECT_EQ(Count("ShowInterstitial"), c.shown ? 2 : 1);
        }
        EXPECT_EQ(Count("IsInterstitialReady"), c.shown ? 2 : 1) << "the SDK is asked only once every flag passes";
    }
}

// No frame runs between the four requests, so the refusals have to come from state that the first
// request changes immediately, not from the ad appearing 0.25 s later.
TEST_F(InterstitialPacing, TwoShowRequestsInARowShowOne) {
    Start();
    ASSERT_TRUE(RunUntil([this] { return manager->isInterstitialLoaded && manager->timerIsCompleted; }));
    EXPECT_TRUE(manager->ShowInterstitialOnFinish());
    EXPECT_FALSE(manager->ShowInterstitialOnFinish());
    EXPECT_FALSE(manager->ShowInterstitialOnPause());
    manager->ExtraInterstitial();
    EXPECT_EQ(Count("ShowInterstitial"), 1);
    // 30 frames are about 0.5 s, longer than the 0.25 s display delay, so the ad is on screen by
    // now.
    Frames(30);
    EXPECT_TRUE(ads->FullScreenAdShown());
    EXPECT_TRUE(manager->interstitialInShowing);
}

// The second argument is counted from the end of the short window: StartTimer(10, 30) sets the
// small flag at 10 s and the other at 40 s. The restart comes 12 s into the first timer, whose
// long window would therefore end 28 s after the restart; the check at 39.9 s would catch it if it
// were still running.
TEST_F(InterstitialPacing, StartTimerDuringARunningTimerRestartsBothWindowsFromZero) {
    Start();
    ASSERT_TRUE(RunUntil([this] { return manager->isInitialized; }));
    manager->StartTimer(10, 30);
    RunFor(12);
    ASSERT_TRUE(manager->smallTimerIsCompleted);
    const double restart = clock.Now();
    manager->StartTimer(10, 30);
    EXPECT_FALSE(manager->smallTimerIsCompleted) << "both flags clear at once";
    EXPECT_FALSE(manager->timerIsCompleted);
    loop.RunUntil(restart + 9.9);
    EXPECT_FALSE(manager->smallTimerIsCompleted);
    loop.RunUntil(restart + 10.1);
    EXPECT_TRUE(manager->smallTimerIsCompleted);
    // The first timer would have ended at 40 s from its start; stopped, it sets nothing.
    loop.RunUntil(restart + 39.9);
    EXPECT_FALSE(manager->timerIsCompleted);
    loop.RunUntil(restart + 40.1);
    EXPECT_TRUE(manager->timerIsCompleted);
}

// Every failed load asks again 3 s after its failure, interstitial and rewarded alike, without end.
TEST_F(InterstitialPacing, FailedLoadsAreRetriedEveryThreeSeconds) {
    settings.fillRate = 0;
    Start();
    RunFor(30);
    for (const char* load : {"LoadInterstitial", "LoadRewarded"}) {
        SCOPED_TRACE(load);
        const std::vector<double> times = TimesOf(load);
        ASSERT_GE(times.size(), 6u);
        for (size_t i = 1; i < times.size(); ++i)
            EXPECT_NEAR(times[i] - times[i - 1], settings.loadSeconds + AdManager::RETRY_SECONDS, FRAME + 1e-6);
    }
    EXPECT_FALSE(manager->CheckRewardedReady());
    EXPECT_FALSE(manager->ShowInterstitialOnPause());
    // A retry goes through the gate like any other call.
    scene.Context().Prefs().SetString(AdManager::NO_ADS_KEY, "true");
    const double gated = clock.Now();
    RunFor(12);
    EXPECT_EQ(Count("LoadInterstitial", gated + settings.loadSeconds + 1e-6), 0);
    EXPECT_GE(Count("LoadRewarded", gated), 2);
}

TEST_F(InterstitialPacing, ADisplayFailureRetriesTheLoadAndLeavesTheTimerAlone) {
    settings.faults.failEveryDisplay = true;
    Start();
    ASSERT_TRUE(RunUntil([this] { return manager->isInterstitialLoaded && manager->timerIsCompleted; }));
    ASSERT_TRUE(manager->ShowInterstitialOnFinish());
    // The failure arrives by callback after the show was accepted, so ShowInterstitialOnFinish()
    // still returned true above.
    ASSERT_TRUE(RunUntil([this] { return Count("InterstitialFailedToDisplayEvent") == 1; }));
    const double failed = clock.Now();
    EXPECT_FALSE(ads->FullScreenAdShown());
    EXPECT_TRUE(manager->timerIsCompleted) << "no close, no new pacing";
    // The first load was the one at start-up, so a count of two marks the retry, and the time
    // since the failure is the retry delay.
    ASSERT_TRUE(RunUntil([this] { return Count("LoadInterstitial") == 2; }));
    EXPECT_NEAR(clock.Now() - failed, AdManager::RETRY_SECONDS, FRAME + 1e-6);
    ASSERT_TRUE(RunUntil([this] { return manager->isInterstitialLoaded; }));
    EXPECT_TRUE(manager->ShowInterstitialOnFinish()) << "the next one may show at once";
}

}  // namespace
}  // namespace tagalong::testing
