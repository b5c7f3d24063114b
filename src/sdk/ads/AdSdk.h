#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/random/Random.h"
#include "engine/scene/EngineSystem.h"
#include "sdk/ads/AdEvent.h"
#include "sdk/ads/AdSettings.h"
#include "sdk/ads/AdTypes.h"

namespace engine {
class Scene;
}

namespace sdk::ads {

class AdLayer;

// The stand-in for the ad mediation SDK and its secondary network. The game calls it as it would
// call the real one, and it answers the same way: later, on the main thread, through callbacks
// queued by the calls and delivered once per frame, never inside a call. It draws its ads itself,
// over everything else: a banner strip at the bottom centre, a medium rectangle at the centre right,
// and full-screen interstitials and rewarded videos. While a full-screen ad is up, the game's world
// and its input are held, as a phone holds an app under an ad; the ad's own close button takes taps.
// Loads fill or fail by the settings' fill rate, drawn from a random source of its own seeded by the
// run's seed, so a run repeats.
class AdSdk : public engine::EngineSystem {
public:
    // Told of every call the game makes (isCallback false) and every callback delivered (true), with
    // the arguments by name; it must change nothing (the trace uses it).
    using Observer = std::function<void(bool isCallback, std::string_view name, const nlohmann::ordered_json& arguments)>;
    static void SetObserver(Observer observer) { Observers() = std::move(observer); }

    static constexpr const char* CLOSE_BUTTON = "AdCloseButton";   // the full-screen ad's close button
    static constexpr const char* NETWORK = "Stand-in";
    static constexpr int ERROR_NO_FILL = 204;
    static constexpr int ERROR_NOT_INITIALIZED = -5;
    static constexpr int ERROR_NOT_READY = -24;
    static constexpr int ERROR_DISPLAY = -23;

    AdSdk(engine::Scene& scene, AdSettings settings, uint64_t seed);
    ~AdSdk() override;
    AdSdk(const AdSdk&) = delete;
    AdSdk& operator=(const AdSdk&) = delete;

    const AdSettings& Settings() const { return _settings; }

    // Start-up and privacy.
    AdEvent<const SdkConfiguration&> OnSdkInitializedEvent;
    void SetKey(std::string_view key);
    void StartInitialization();
    bool IsInitialized() const { return _initialized; }
    void SetPrivacy(bool hasUserConsent, bool isAgeRestrictedUser, bool doNotSell);
    // The secondary ad network's data-processing options (an empty list: none apply).
    void SetSecondaryNetworkDataProcessingOptions(const std::vector<std::string>& options);

    // Banners and medium rectangles, by ad unit. A created view loads once the SDK is initialised
    // and is drawn while shown.
    void CreateBanner(const std::string& adUnitId, AdPosition position);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    void DestroyBanner(const std::string& adUnitId);
    void CreateMrec(const std::string& adUnitId, AdPosition position);
    void ShowMrec(const std::string& adUnitId);
    void HideMrec(const std::string& adUnitId);
    void DestroyMrec(const std::string& adUnitId);

    // Interstitials.
    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId);
    void ShowInterstitial(const std::string& adUnitId);
    AdEvent<const std::string&, const AdInfo&> OnInterstitialLoadedEvent;
    AdEvent<const std::string&, const ErrorInfo&> OnInterstitialLoadFailedEvent;
    AdEvent<const std::string&, const ErrorInfo&, const AdInfo&> InterstitialFailedToDisplayEvent;
    AdEvent<const std::string&, const AdInfo&> OnInterstitialHiddenEvent;
    AdEvent<const std::string&, const AdInfo&> OnInterstitialDisplayedEvent;
    AdEvent<const std::string&, const AdInfo&> OnInterstitialClickedEvent;

    // Rewarded videos.
    void LoadRewarded(const std::string& adUnitId);
    bool IsRewardedReady(const std::string& adUnitId);
    void ShowRewarded(const std::string& adUnitId);
    AdEvent<const std::string&, const AdInfo&> OnRewardedAdLoadedEvent;
    AdEvent<const std::string&, const ErrorInfo&> OnRewardedAdLoadFailedEvent;
    AdEvent<const std::string&, const ErrorInfo&, const AdInfo&> OnRewardedAdFailedToDisplayEvent;
    AdEvent<const std::string&, const AdInfo&> OnRewardedAdDisplayedEvent;
    AdEvent<const std::string&, const AdInfo&> OnRewardedAdHiddenEvent;
    AdEvent<const std::string&, const Reward&, const AdInfo&> OnRewardedAdReceivedRewardEvent;
    AdEvent<const std::string&, const AdInfo&> OnRewardedAdClickedEvent;

    // What is on screen now.
    bool BannerShown() const;
    bool MrecShown() const;
    bool FullScreenAdShown() const { return _fullScreen.phase == Phase::OnScreen || _fullScreen.phase == Phase::Ended; }
    bool CloseButtonShown() const;

    // Delivers the callbacks that are due and runs the full-screen ad's clock, after the frame's
    // callbacks and routines.
    void AfterFrameCallbacks(double dt) override;

    // The full-screen ad's close button and body were tapped (the ad's widgets call these).
    void CloseTapped();
    void AdTapped();

private:
    enum class Format { Interstitial, Rewarded };
    enum class UnitState { Empty, Loading, Ready, Showing };
    enum class Phase { None, Opening, OnScreen, Ended };
    struct AdView {
        AdPosition position = AdPosition::BottomCenter;
        bool shown = false;
    };
    struct PendingCallback {
        double due;
        uint64_t sequence;
        std::string name;
        nlohmann::ordered_json arguments;
        std::function<void()> deliver;
    };
    struct FullScreen {
        Phase phase = Phase::None;
        Format format = Format::Interstitial;
        std::string adUnitId;
        double since = 0;   // when it opens (Opening) or opened
        bool rewarded = false;
    };

    static Observer& Observers() {
        static Observer observer;
        return observer;
    }

    void Called(std::string_view name, nlohmann::ordered_json arguments = nlohmann::ordered_json::object()) const;
    void Queue(double delay, std::string name, nlohmann::ordered_json arguments, std::function<void()> deliver);
    void Load(Format format, const std::string& adUnitId);
    bool IsReady(Format format, const std::string& adUnitId) const;
    void Show(Format format, const std::string& adUnitId);
    void QueueDisplayFailed(Format format, const std::string& adUnitId, int code, const std::string& message, double delay);
    void QueueAdCallback(const char* name, AdEvent<const std::string&, const AdInfo&>& event, Format format,
                         const std::string& adUnitId);
    void Open();
    void Close();
    void HoldGame(bool held);
    AdInfo InfoFor(Format format, const std::string& adUnitId) const;
    double Now() const;

    engine::Scene& _scene;
    AdSettings _settings;
    engine::Random _random;
    std::unique_ptr<AdLayer> _layer;
    size_t _keyLength = 0;
    bool _initializing = false;
    bool _initialized = false;
    int _loadsToFail = 0;
    std::map<std::string, UnitState> _units;
    std::map<std::string, AdView> _banners;
    std::map<std::string, AdView> _mrecs;
    std::vector<PendingCallback> _pending;
    std::vector<PendingCallback> _due;
    uint64_t _sequence = 0;
    FullScreen _fullScreen;
};

}  // namespace sdk::ads
