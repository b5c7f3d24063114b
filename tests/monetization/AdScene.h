#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/RegisterTypes.h"
#include "engine/scene/EngineContext.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Clock.h"
#include "monetization/AdManager.h"
#include "sdk/ads/AdSdk.h"
#include "../support/PrefsFile.h"

namespace tagalong::testing {

// The ad manager on the stand-in SDK in a scene of its own, on the virtual clock, with every SDK
// call and callback written down with its time.
class AdScene : public ::testing::Test {
protected:
    struct Line {
        double t;
        bool isCallback;
        std::string name;
        nlohmann::ordered_json arguments;
    };

    AdScene() {
        RegisterTypes();
        gui.SetScreenSize({1920, 1080});
        sdk::ads::AdSdk::SetObserver([this](bool isCallback, std::string_view name, const nlohmann::ordered_json& a) {
            lines.push_back({clock.Now(), isCallback, std::string(name), a});
        });
        settings.initializationSeconds = 0.5;
        settings.loadSeconds = 1;
        settings.displaySeconds = 0.25;
        settings.interstitialCloseSeconds = 1;
        settings.rewardedVideoSeconds = 2;
    }
    ~AdScene() override {
        sdk::ads::AdSdk::SetObserver(nullptr);
    }

    // Adds the SDK with `settings` and creates the manager, which starts it.
    AdManager& Start() {
        ads = &scene.AddSystem<sdk::ads::AdSdk>(scene, settings, 7);
        manager = &scene.CreateObject("AdManager").AddComponent<AdManager>();
        return *manager;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame();
    }
    void RunFor(double seconds) { loop.RunUntil(clock.Now() + seconds); }
    // Tests the condition before the first frame, so one that already holds costs no time. It is
    // evaluated once more at the end, making a timeout return false; conditions should therefore
    // have no side effects.
    template <class Condition>
    bool RunUntil(Condition condition, double limit = 120) {
        const double end = clock.Now() + limit;
        while (!condition() && clock.Now() < end) loop.RunFrame();
        return condition();
    }

    int Count(const std::string& name, double from = 0) const {
        int n = 0;
        for (const Line& l : lines) n += l.name == name && l.t >= from;
        return n;
    }
    std::vector<double> TimesOf(const std::string& name) const {
        std::vector<double> times;
        for (const Line& l : lines)
            if (l.name == name) times.push_back(l.t);
        return times;
    }
    double LastTime(const std::string& name) const {
        // Below any time the clock gives, so -1 means the name was not recorded.
        double t = -1;
        for (const Line& l : lines)
            if (l.name == name) t = l.t;
        return t;
    }
    // Waits for the close button and taps it as a person would.
    void CloseTheAd() {
        ASSERT_TRUE(RunUntil([this] { return ads->CloseButtonShown(); }, 30)) << "the ad shows its close button";
        ASSERT_TRUE(gui.Tap(sdk::ads::AdSdk::CLOSE_BUTTON));
        Frames(2);
        ASSERT_FALSE(ads->FullScreenAdShown());
    }
    // An interstitial shown and closed: returns when it was hidden.
    double ShowAndCloseAnInterstitial() {
        // Expectations rather than assertions, because a fatal gtest assertion cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(RunUntil([this] { return manager->isInterstitialLoaded && manager->timerIsCompleted; }));
        EXPECT_TRUE(manager->ShowInterstitialOnFinish());
        CloseTheAd();
        return LastTime("OnInterstitialHiddenEvent");
    }

    engine::EngineContext context;   // the scene's, its store on a fresh file for the test
    PrefsFile prefs{context.Prefs()};
    sdk::ads::AdSettings settings;
    std::vector<Line> lines;
    engine::VirtualClock clock;
    engine::Scene scene{clock, context};
    engine::GuiSystem& gui = scene.AddSystem<engine::GuiSystem>(scene);
    engine::FrameLoop loop{scene, false};
    sdk::ads::AdSdk* ads = nullptr;
    AdManager* manager = nullptr;
};

}  // namespace tagalong::testing
