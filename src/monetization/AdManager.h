#pragma once
#include <functional>
#include <string>

#include "core/ToSingleton.h"
#include "engine/events/Channel.h"
#include "engine/time/RoutineHandle.h"

namespace engine {
class Routine;
}

namespace sdk::ads {
class AdSdk;
}

namespace tagalong {

// Drives the ad SDK for the whole process: starts it with the build's key and declares the privacy
// flags, keeps a banner at the bottom of the screen, offers a medium rectangle at the centre right,
// paces interstitials, and keeps a rewarded video ready for the game screen's skip button. Every ad
// but the rewarded video stays off while the preference "noads" holds exactly "true"; it is read
// anew at each call. Made by its manager template in the boot scene; without an ad SDK in the run
// it does nothing and nothing is ever ready.
class AdManager : public ToSingleton<AdManager> {
public:
    static constexpr const char* HUB = "AdManager";
    static constexpr const char* NO_ADS_KEY = "noads";
    static constexpr double SHORT_INTERVAL = 10;   // after a close: pause interstitials wait this long
    static constexpr double LONG_INTERVAL = 30;    // and end-of-level ones this much longer
    static constexpr double RETRY_SECONDS = 3;     // after a failed load or display
    static constexpr double POLL_SECONDS = 0.25;   // while an ad is on screen, or the SDK starting
    static constexpr double READY_TICK_SECONDS = 1;

    AdManager();

    bool isInterstitialLoaded = false;
    bool smallTimerIsCompleted = true;
    bool timerIsCompleted = true;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string bannerAdUnitId;
    std::string mrecAdUnitId;
    static inline int watchedRewardedPerSession = 0;   // rewards granted since the process started
    bool isInitialized = false;
    bool rewardedInShowing = false;
    bool interstitialInShowing = false;
    bool isRewardedReady = false;
    bool bannerCreated = false;
    bool mrecCreated = false;

    // Once a second and on every change, whether a rewarded video can be shown now.
    engine::Channel<> OnRewardedAdReady{HUB, "OnRewardedAdReady"};
    engine::Channel<> OnRewardedAdNotReady{HUB, "OnRewardedAdNotReady"};
    // After an interstitial has closed; offered to code beyond the game, which subscribes nothing here.
    static inline engine::Channel<> OnInterstitialShowed{HUB, "OnInterstitialShowed"};

    engine::RoutineHandle timerRoutine;
    engine::RoutineHandle waitForInitBanner;

    // Start-up, banner and medium rectangle.
    void Initialize();
    void SetPrivacy();
    void CreateBanner();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void StopLoadingBanner();
    void CreateMREC();
    void ShowMREC();
    void HideMREC();

    // Interstitials: true when a show was asked of the SDK.
    bool ShowInterstitialOnFinish();
    bool ShowInterstitialOnPause();
    void ExtraInterstitial();
    void StartTimer(float smalltime, float time);
    void StartStandartTimer();
    // Requests the next interstitial; also the operation the retry invokes by name.
    void LoadInterstitial();

    // Rewarded videos.
    bool CheckRewardedReady() const;
    void ShowReward();
    void StartRewardTimer();
    // Requests the next rewarded video; also the operation the retry invokes by name.
    void LoadRewarded();
    // Calls `onReward` each time the ad SDK pays a rewarded video out, for as long as `owner` lives.
    void ListenForRewards(engine::Component& owner, std::function<void()> onReward);

    // Whether the preference turns the ads other than the rewarded video off, read now.
    bool NoAds() const;

protected:
    void OnCreate() override;

private:
    void OnSdkInitialized();
    bool ShowInterstitialIf(bool paced);

    engine::Routine Timer(float smalltime, float time);
    engine::Routine WaitForInitBanner();
    engine::Routine InterstitialLoadIEnum();
    engine::Routine CheckRewardedLoad();
    engine::Routine RewardedLoadIEnum();

    void RaiseReady(bool ready);
    sdk::ads::AdSdk* Sdk() const;
};

}  // namespace tagalong
