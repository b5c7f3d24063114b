#pragma once
#include "core/ToSingleton.h"
#include "engine/events/Channel.h"

namespace tagalong {

// The ad manager the game screen calls: interstitials at pause, finish and exit, and the rewarded
// video that skips a level. Nothing creates one yet, so every caller checks Instance() first; until
// the ad SDK is wired in, every call does nothing and nothing is ever ready.
class AdManager : public ToSingleton<AdManager> {
public:
    static constexpr const char* HUB = "AdManager";

    engine::Channel<> OnRewardedAdReady{HUB, "OnRewardedAdReady"};
    engine::Channel<> OnRewardedAdNotReady{HUB, "OnRewardedAdNotReady"};
    // A rewarded video granted its reward.
    engine::Channel<> OnRewardedRecieved{HUB, "OnRewardedRecieved"};

    // Whether an interstitial was shown.
    bool ShowInterstitialOnPause();
    bool ShowInterstitialOnFinish();
    void ExtraInterstitial();
    bool CheckRewardedReady() const;
    void ShowReward();
};

}  // namespace tagalong
