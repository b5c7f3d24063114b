#include "monetization/AdManager.h"

namespace tagalong {

bool AdManager::ShowInterstitialOnPause() { return false; }
bool AdManager::ShowInterstitialOnFinish() { return false; }
void AdManager::ExtraInterstitial() {}
bool AdManager::CheckRewardedReady() const { return false; }
void AdManager::ShowReward() {}

}  // namespace tagalong
