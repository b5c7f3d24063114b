#pragma once
#include <string>

namespace sdk::ads {

// Where a banner or medium rectangle sits on the screen.
enum class AdPosition { BottomCenter, CenterRight };
const char* AdPositionName(AdPosition position);

// What the SDK tells about the ad behind a callback.
struct AdInfo {
    std::string adUnitId;
    std::string format;        // "interstitial", "rewarded"
    std::string networkName;   // the network that filled it
};

// Why a load or a display failed.
struct ErrorInfo {
    int code = 0;
    std::string message;
};

// What a rewarded video grants once watched to the end.
struct Reward {
    std::string Label;
    int Amount = 0;
};

// Handed to the initialised callback.
struct SdkConfiguration {
    bool isSuccessfullyInitialized = false;
};

}  // namespace sdk::ads
