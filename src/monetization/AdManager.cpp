#include "monetization/AdManager.h"

#include "engine/scene/EngineContext.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Routine.h"
#include "monetization/AdUnits.h"
#include "sdk/ads/AdSdk.h"

namespace tagalong {

using sdk::ads::AdInfo;
using sdk::ads::AdSdk;
using sdk::ads::ErrorInfo;
using sdk::ads::Reward;

AdManager::AdManager()
    : interstitialAdUnitId(ad_units::INTERSTITIAL), rewardedAdUnitId(ad_units::REWARDED),
      bannerAdUnitId(ad_units::BANNER), mrecAdUnitId(ad_units::MREC) {}

// The scene's SDK; none when the run has no ads (most tests).
AdSdk* AdManager::Sdk() const { return GetScene() ? GetScene()->GetSystem<AdSdk>() : nullptr; }

void AdManager::ListenForRewards(engine::Component& owner, std::function<void()> onReward) {
    AdSdk* sdk = Sdk();
    if (!sdk) return;
    sdk->OnRewardedAdReceivedRewardEvent.Add(
        owner, [onReward = std::move(onReward)](const std::string&, const sdk::ads::Reward&, const sdk::ads::AdInfo&) {
            onReward();
        });
}

bool AdManager::NoAds() const { return GetScene()->Context().Prefs().GetString(NO_ADS_KEY) == "true"; }

void AdManager::OnCreate() {
    AdSdk* sdk = Sdk();
    if (!sdk) return;
    // Subscribed before StartInitialization, so the event cannot fire unheard.
    sdk->OnSdkInitializedEvent.Add(*this, [this](const sdk::ads::SdkConfiguration&) { OnSdkInitialized(); });
    sdk->SetSecondaryNetworkDataProcessingOptions({});
    sdk->SetKey(ad_units::SDK_KEY);
    sdk->StartInitialization();
}

void AdManager::OnSdkInitialized() {
    // Set first, because ShowBanner and the rewarded load started by Initialize test it. The
    // privacy flags follow before any ad is requested.
    isInitialized = true;
    SetPrivacy();
    Initialize();
}

void AdManager::SetPrivacy() {
    if (AdSdk* sdk = Sdk()) sdk->SetPrivacy(true, false, false);
}

void AdManager::Initialize() {
    AdSdk* sdk = Sdk();
    if (!sdk) return;
    sdk->OnInterstitialLoadedEvent.Add(*this, [this](const std::string&, const AdInfo&) { isInterstitialLoaded = true; });
    sdk->OnInterstitialLoadFailedEvent.Add(*this, [this](const std::string&, const ErrorInfo&) {
        isInterstitialLoaded = false;
        // The string must match the operation name registered for this type. LoadInterstitial
        // reads NoAds again when it runs, so a retry requests nothing if ads were turned off
        // meanwhile.
        Invoke("LoadInterstitial", RETRY_SECONDS);
    });
    sdk->InterstitialFailedToDisplayEvent.Add(*this, [this](const std::string&, const ErrorInfo&, const AdInfo&) {
        isInterstitialLoaded = false;
        interstitialInShowing = false;
        Invoke("LoadInterstitial", RETRY_SECONDS);
    });
    sdk->OnInterstitialHiddenEvent.Add(*this, [this](const std::string&, const AdInfo&) {
        isInterstitialLoaded = false;
        interstitialInShowing = false;
        StartTimer(static_cast<float>(SHORT_INTERVAL), static_cast<float>(LONG_INTERVAL));
        LoadInterstitial();
        OnInterstitialShowed.Raise();
    });
    sdk->OnInterstitialDisplayedEvent.Add(*this, [this](const std::string&, const AdInfo&) { interstitialInShowing = true; });
    sdk->OnInterstitialClickedEvent.Add(*this, [](const std::string&, const AdInfo&) {});

    sdk->OnRewardedAdLoadedEvent.Add(*this, [this](const std::string&, const AdInfo&) {
        OnRewardedAdReady.Raise();
        isRewardedReady = true;
    });
    sdk->OnRewardedAdLoadFailedEvent.Add(*this, [this](const std::string&, const ErrorInfo&) {
        OnRewardedAdNotReady.Raise();
        isRewardedReady = false;
        Invoke("LoadRewarded", RETRY_SECONDS);
    });
    sdk->OnRewardedAdFailedToDisplayEvent.Add(*this, [this](const std::string&, const ErrorInfo&, const AdInfo&) {
        isRewardedReady = false;
        // Cleared before the reload starts, since RewardedLoadIEnum waits for as long as it is
        // set.
        rewardedInShowing = false;
        OnRewardedAdNotReady.Raise();
        StartRoutine(RewardedLoadIEnum());
    });
    sdk->OnRewardedAdDisplayedEvent.Add(*this, [this](const std::string&, const AdInfo&) { rewardedInShowing = true; });
    sdk->OnRewardedAdHiddenEvent.Add(*this, [this](const std::string&, const AdInfo&) {
        OnRewardedAdNotReady.Raise();
        rewardedInShowing = false;
        isRewardedReady = false;
        // A rewarded video restarts the interstitial pacing as well, so a paced interstitial does
        // not follow right after it.
        if (!NoAds()) StartTimer(static_cast<float>(SHORT_INTERVAL), static_cast<float>(LONG_INTERVAL));
        StartRoutine(RewardedLoadIEnum());
    });
    sdk->OnRewardedAdReceivedRewardEvent.Add(*this, [](const std::string&, const Reward&, const AdInfo&) {
        ++watchedRewardedPerSession;
    });
    sdk->OnRewardedAdClickedEvent.Add(*this, [](const std::string&, const AdInfo&) {});

    StartRoutine(CheckRewardedLoad());
    StartRoutine(RewardedLoadIEnum());
    if (!NoAds()) {
        // The order matters: ShowBanner does nothing on a running SDK until CreateBanner has set
        // bannerCreated.
        CreateBanner();
        ShowBanner();
        LoadInterstitial();
        StartTimer(static_cast<float>(SHORT_INTERVAL), static_cast<float>(LONG_INTERVAL));
    }
}

// Banner and medium rectangle.

void AdManager::CreateBanner() {
    if (NoAds()) return;
    bannerCreated = true;
    if (AdSdk* sdk = Sdk()) sdk->CreateBanner(bannerAdUnitId, sdk::ads::AdPosition::BottomCenter);
}

// On a running SDK this shows the banner at once, or does nothing if none was created. Before that
// it leaves the job to a waiting routine, and a newer call replaces the one already waiting.
void AdManager::ShowBanner() {
    if (bannerCreated && isInitialized) {
        if (AdSdk* sdk = Sdk()) sdk->ShowBanner(bannerAdUnitId);
        return;
    }
    if (isInitialized) return;
    if (waitForInitBanner) StopRoutine(waitForInitBanner);
    waitForInitBanner = StartRoutine(WaitForInitBanner());
}

engine::Routine AdManager::WaitForInitBanner() {
    while (!isInitialized) co_await engine::WaitSeconds{POLL_SECONDS};
    co_await engine::WaitEndOfFrame{};
    // Tested after the waits, not before, since the banner may be created while the SDK is still
    // starting.
    if (bannerCreated)
        if (AdSdk* sdk = Sdk()) sdk->ShowBanner(bannerAdUnitId);
}

void AdManager::HideBanner() {
    if (bannerCreated && isInitialized)
        if (AdSdk* sdk = Sdk()) sdk->HideBanner(bannerAdUnitId);
}

void AdManager::DestroyBanner() {
    if (!(bannerCreated && isInitialized)) return;
    if (AdSdk* sdk = Sdk()) sdk->DestroyBanner(bannerAdUnitId);
    // Later ShowBanner calls do nothing until CreateBanner runs again.
    bannerCreated = false;
}

void AdManager::StopLoadingBanner() {
    if (waitForInitBanner) StopRoutine(waitForInitBanner);
}

void AdManager::CreateMREC() {
    if (NoAds()) return;
    if (AdSdk* sdk = Sdk()) sdk->CreateMrec(mrecAdUnitId, sdk::ads::AdPosition::CenterRight);
    mrecCreated = true;
}

void AdManager::ShowMREC() {
    if (NoAds()) return;
    if (isInitialized && mrecCreated)
        if (AdSdk* sdk = Sdk()) sdk->ShowMrec(mrecAdUnitId);
}

// NoAds is not consulted, so a rectangle already on screen can still be hidden after ads are
// turned off.
void AdManager::HideMREC() {
    if (isInitialized && mrecCreated)
        if (AdSdk* sdk = Sdk()) sdk->HideMrec(mrecAdUnitId);
}

// Interstitials. The SDK is asked whether its interstitial is ready only once every flag has passed.

bool AdManager::ShowInterstitialIf(bool pacingAllows) {
    if (NoAds() || !isInitialized || !isInterstitialLoaded || !pacingAllows) return false;
    AdSdk* sdk = Sdk();
    if (!sdk || !sdk->IsInterstitialReady(interstitialAdUnitId)) return false;
    sdk->ShowInterstitial(interstitialAdUnitId);
    // Cleared at once instead of on the hidden event, so a second call before the ad appears
    // returns false.
    isInterstitialLoaded = false;
    return true;
}

bool AdManager::ShowInterstitialOnFinish() { return ShowInterstitialIf(timerIsCompleted); }
bool AdManager::ShowInterstitialOnPause() { return ShowInterstitialIf(smallTimerIsCompleted); }
void AdManager::ExtraInterstitial() { ShowInterstitialIf(true); }

void AdManager::StartTimer(float smalltime, float time) {
    // A timer left running would set the flags partway through the new period.
    if (timerRoutine) StopRoutine(timerRoutine);
    timerRoutine = StartRoutine(Timer(smalltime, time));
}

void AdManager::StartStandartTimer() { StartTimer(static_cast<float>(SHORT_INTERVAL), static_cast<float>(LONG_INTERVAL)); }

// The waits run one after the other: with 10 and 30, pause interstitials are allowed after 10
// seconds and end-of-level ones after 40.
engine::Routine AdManager::Timer(float smalltime, float time) {
    timerIsCompleted = false;
    smallTimerIsCompleted = false;
    co_await engine::WaitSeconds{smalltime};
    smallTimerIsCompleted = true;
    co_await engine::WaitSeconds{time};
    timerIsCompleted = true;
}

void AdManager::LoadInterstitial() {
    if (NoAds() || isInterstitialLoaded) return;
    StartRoutine(InterstitialLoadIEnum());
}

engine::Routine AdManager::InterstitialLoadIEnum() {
    while (interstitialInShowing) co_await engine::WaitSeconds{POLL_SECONDS};
    // Checked again after the wait, as another request may have loaded an ad in the meantime.
    if (!isInterstitialLoaded)
        if (AdSdk* sdk = Sdk()) sdk->LoadInterstitial(interstitialAdUnitId);
}

// Rewarded videos.

bool AdManager::CheckRewardedReady() const { return isInitialized && isRewardedReady; }

void AdManager::ShowReward() {
    if (!isInitialized) return;
    AdSdk* sdk = Sdk();
    if (sdk && sdk->IsRewardedReady(rewardedAdUnitId)) sdk->ShowRewarded(rewardedAdUnitId);
}

void AdManager::StartRewardTimer() { StartStandartTimer(); }

void AdManager::LoadRewarded() { StartRoutine(RewardedLoadIEnum()); }

void AdManager::RaiseReady(bool ready) {
    if (ready) OnRewardedAdReady.Raise();
    else OnRewardedAdNotReady.Raise();
}

// Repeats the current state instead of just its changes, so a listener that subscribes late learns
// it at the next tick, about a second later.
engine::Routine AdManager::CheckRewardedLoad() {
    for (;;) {
        RaiseReady(isInitialized && isRewardedReady);
        co_await engine::WaitSeconds{READY_TICK_SECONDS};
    }
}

// Holds the request until the current video has left the screen, checking four times a second.
engine::Routine AdManager::RewardedLoadIEnum() {
    while (rewardedInShowing) co_await engine::WaitSeconds{POLL_SECONDS};
    if (isInitialized)
        if (AdSdk* sdk = Sdk()) sdk->LoadRewarded(rewardedAdUnitId);
}

}  // namespace tagalong
