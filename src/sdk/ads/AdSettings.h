#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace sdk::ads {

// How the stand-in ad SDK behaves: how long it takes to start, to load and to put an ad on screen,
// how often a load is filled, how long its full-screen ads last, and the faults it can be told to
// show. Read from content/config/ads.json or the file --ads names.
struct AdSettings {
    static constexpr const char* FILE = "config/ads.json";

    double initializationSeconds = 0.5;   // from StartInitialization to the initialised callback
    double loadSeconds = 1;               // from a load call to its loaded or failed callback
    double displaySeconds = 0.25;         // from a show call to the ad on screen
    double fillRate = 1;                  // the share of loads that bring an ad, 0 to 1
    double interstitialCloseSeconds = 3;  // the countdown before an interstitial can be closed
    double rewardedVideoSeconds = 5;      // how long a rewarded video plays before its reward

    struct Faults {
        bool neverInitialize = false;     // the initialised callback never comes
        int failNextLoads = 0;            // this many loads fail first, of any ad unit
        bool failEveryDisplay = false;    // every show ends in a display failure
        bool closeBeforeReward = false;   // every rewarded video is closed halfway, unrewarded
        double callbackDelaySeconds = 0;  // every callback arrives this much later than it would
    } faults;

    // `file` names the settings in error messages. Bad values are a ContentError naming the file,
    // the object and the field.
    static AdSettings FromJson(const nlohmann::json& json, const std::string& file);
    // A file of the content folder, or any file when `outsideContent`.
    static AdSettings Load(const std::string& path, bool outsideContent);
};

}  // namespace sdk::ads
