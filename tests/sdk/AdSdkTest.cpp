// The stand-in ad SDK on its own: its callbacks come later on the main thread, never inside the call
// that caused them, and the same seed fills the same loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/GuiSystem.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "sdk/ads/AdSdk.h"

namespace {

using sdk::ads::AdInfo;
using sdk::ads::AdSdk;
using sdk::ads::AdSettings;
using sdk::ads::ErrorInfo;

// Both delays are zero here, the tightest case: even work that takes no time has to wait for
// RunFrame before its callback comes.
TEST(AdSdk, CallbacksArriveOnALaterFrameNeverInsideTheCall) {
    engine::VirtualClock clock;
    engine::Scene scene{clock};
    AdSettings settings;
    settings.initializationSeconds = 0;
    settings.loadSeconds = 0;
    AdSdk& ads = scene.AddSystem<AdSdk>(scene, settings, 1);
    engine::FrameLoop loop{scene, false};
    std::vector<std::string> got;
    // The callbacks capture the list by reference, so it is declared before the subscriptions and
    // outlives them.
    engine::Subscription initialized = ads.OnSdkInitializedEvent.Add([&](const sdk::ads::SdkConfiguration&) { got.push_back("up"); });
    engine::Subscription loaded =
        ads.OnInterstitialLoadedEvent.Add([&](const std::string& unit, const AdInfo&) { got.push_back("loaded " + unit); });
    ads.SetKey(std::string(86, 'k'));
    ads.StartInitialization();
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(ads.IsInitialized());
    loop.RunFrame();
    ASSERT_EQ(got, std::vector<std::string>{"up"});
    ads.LoadInterstitial("00000000000000a1");
    // Still only the "up" entry from initialization: the load has been asked for but not yet
    // announced, and the ready flag agrees with that.
    EXPECT_EQ(got.size(), 1u) << "nothing inside the call";
    EXPECT_FALSE(ads.IsInterstitialReady("00000000000000a1"));
    loop.RunFrame();
    EXPECT_EQ(got.back(), "loaded 00000000000000a1");
    EXPECT_TRUE(ads.IsInterstitialReady("00000000000000a1"));
}

// Which loads fill depends on the seed alone, so a run repeats.
TEST(AdSdk, TheSameSeedFillsTheSameLoads) {
    // Each call builds its own clock, scene and SDK, so two runs differ in nothing but the seed.
    auto fills = [](uint64_t seed) {
        engine::VirtualClock clock;
        engine::Scene scene{clock};
        AdSettings settings;
        settings.initializationSeconds = 0;
        settings.loadSeconds = 0;
        settings.fillRate = 0.5;
        AdSdk& ads = scene.AddSystem<AdSdk>(scene, settings, seed);
        engine::FrameLoop loop{scene, false};
        // One character per load in the order the loads end, so "F-F" would mean filled, failed,
        // filled.
        std::string outcome;
        engine::Subscription filled =
            ads.OnRewardedAdLoadedEvent.Add([&](const std::string&, const AdInfo&) { outcome += 'F'; });
        engine::Subscription failed =
            ads.OnRewardedAdLoadFailedEvent.Add([&](const std::string&, const ErrorInfo&) { outcome += '-'; });
        ads.SetKey(std::string(86, 'k'));
        ads.StartInitialization();
        loop.RunFrame();
        for (int i = 0; i < 40; ++i) {
            ads.LoadRewarded("00000000000000b2");
            loop.RunFrame();
            if (ads.IsRewardedReady("00000000000000b2")) {   // used up, so the next load loads anew
                // An ad counts as used up only after the full path: show it, run frames until it
                // is on screen, run more until its close button appears, then tap.
                ads.ShowRewarded("00000000000000b2");
                while (!ads.FullScreenAdShown()) loop.RunFrame();
                while (!ads.CloseButtonShown()) loop.RunFrame();
                // The frame after the tap gives the closing its turn before the next load is asked
                // for.
                ads.CloseTapped();
                loop.RunFrame();
            }
        }
        return outcome;
    };
    const std::string first = fills(5);
    EXPECT_EQ(first, fills(5));
    // Without both outcomes the equality above would prove little, since two runs of forty fills
    // match whatever the seed does. The last check rules out a seed that is ignored.
    EXPECT_NE(first.find('F'), std::string::npos);
    EXPECT_NE(first.find('-'), std::string::npos);
    EXPECT_NE(first, fills(6));
}

}  // namespace
