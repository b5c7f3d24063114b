#include "sdk/ads/AdSdk.h"

#include <algorithm>
#include <utility>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "sdk/ads/AdLayer.h"

namespace sdk::ads {
namespace {

const char* FormatName(bool rewarded) { return rewarded ? "rewarded" : "interstitial"; }

nlohmann::ordered_json Unit(const std::string& adUnitId) { return {{"adUnitId", adUnitId}}; }

}  // namespace

const char* AdPositionName(AdPosition position) {
    return position == AdPosition::BottomCenter ? "BottomCenter" : "CenterRight";
}

AdSdk::AdSdk(engine::Scene& scene, AdSettings settings, uint64_t seed)
    : _scene(scene), _settings(std::move(settings)), _random(seed ^ 0x61647321u),
      _layer(std::make_unique<AdLayer>(scene, *this)), _loadsToFail(_settings.faults.failNextLoads) {}

AdSdk::~AdSdk() = default;

// The one clock for load times, delays and the ad's countdowns. It has to go on while HoldGame
// holds the world, or an open ad would never reach its close button.
double AdSdk::Now() const { return _scene.Time(); }

void AdSdk::Called(std::string_view name, nlohmann::ordered_json arguments) const {
    if (Observers()) Observers()(false, name, arguments);
}

// Even with no delay, delivery waits for AfterFrameCallbacks. The settings' callback delay comes
// on top: queued at 10 with a delay of 2 and an extra 0.5, a callback is due at 12.5.
void AdSdk::Queue(double delay, std::string name, nlohmann::ordered_json arguments, std::function<void()> deliver) {
    _pending.push_back({Now() + delay + _settings.faults.callbackDelaySeconds, _sequence++, std::move(name), std::move(arguments), std::move(deliver)});
}

// Start-up and privacy.

void AdSdk::SetKey(std::string_view key) {
    _keyLength = key.size();
    Called("SetKey", {{"keyLength", key.size()}});
}

void AdSdk::StartInitialization() {
    Called("StartInitialization");
    if (_initializing || _initialized) return;
    _initializing = true;
    if (_keyLength == 0) {
        engine::Log::Warning("[AdSdk] no SDK key was set; the ad SDK does not start");
        return;
    }
    if (_settings.faults.neverInitialize) return;
    Queue(_settings.initializationSeconds, "OnSdkInitializedEvent", nlohmann::ordered_json::object(), [this] {
        // Set before the handlers run, so they can load ads at once.
        _initialized = true;
        OnSdkInitializedEvent.Deliver(SdkConfiguration{true});
    });
}

void AdSdk::SetPrivacy(bool hasUserConsent, bool isAgeRestrictedUser, bool doNotSell) {
    Called("SetPrivacy",
           {{"hasUserConsent", hasUserConsent}, {"isAgeRestrictedUser", isAgeRestrictedUser}, {"doNotSell", doNotSell}});
}

void AdSdk::SetSecondaryNetworkDataProcessingOptions(const std::vector<std::string>& options) {
    Called("SetSecondaryNetworkDataProcessingOptions", {{"options", options}});
}

// Banners and medium rectangles.

void AdSdk::CreateBanner(const std::string& adUnitId, AdPosition position) {
    Called("CreateBanner", {{"adUnitId", adUnitId}, {"position", AdPositionName(position)}});
    _banners[adUnitId] = {position, false};
}
void AdSdk::ShowBanner(const std::string& adUnitId) {
    Called("ShowBanner", Unit(adUnitId));
    // A unit that was not created is ignored. Before initialization the flag is kept and takes
    // effect once the SDK has started.
    if (auto it = _banners.find(adUnitId); it != _banners.end()) it->second.shown = true;
}
void AdSdk::HideBanner(const std::string& adUnitId) {
    Called("HideBanner", Unit(adUnitId));
    if (auto it = _banners.find(adUnitId); it != _banners.end()) it->second.shown = false;
}
void AdSdk::DestroyBanner(const std::string& adUnitId) {
    Called("DestroyBanner", Unit(adUnitId));
    _banners.erase(adUnitId);
}
void AdSdk::CreateMrec(const std::string& adUnitId, AdPosition position) {
    Called("CreateMrec", {{"adUnitId", adUnitId}, {"position", AdPositionName(position)}});
    _mrecs[adUnitId] = {position, false};
}
void AdSdk::ShowMrec(const std::string& adUnitId) {
    Called("ShowMrec", Unit(adUnitId));
    if (auto it = _mrecs.find(adUnitId); it != _mrecs.end()) it->second.shown = true;
}
void AdSdk::HideMrec(const std::string& adUnitId) {
    Called("HideMrec", Unit(adUnitId));
    if (auto it = _mrecs.find(adUnitId); it != _mrecs.end()) it->second.shown = false;
}
void AdSdk::DestroyMrec(const std::string& adUnitId) {
    Called("DestroyMrec", Unit(adUnitId));
    _mrecs.erase(adUnitId);
}

// A view is on screen once the SDK has started and the view is shown; banners always fill.
bool AdSdk::BannerShown() const {
    return _initialized && std::any_of(_banners.begin(), _banners.end(), [](const auto& b) { return b.second.shown; });
}
bool AdSdk::MrecShown() const {
    return _initialized && std::any_of(_mrecs.begin(), _mrecs.end(), [](const auto& m) { return m.second.shown; });
}

// Interstitials and rewarded videos.

void AdSdk::LoadInterstitial(const std::string& adUnitId) {
    Called("LoadInterstitial", Unit(adUnitId));
    Load(Format::Interstitial, adUnitId);
}
bool AdSdk::IsInterstitialReady(const std::string& adUnitId) {
    const bool ready = IsReady(Format::Interstitial, adUnitId);
    Called("IsInterstitialReady", {{"adUnitId", adUnitId}, {"ready", ready}});
    return ready;
}
void AdSdk::ShowInterstitial(const std::string& adUnitId) {
    Called("ShowInterstitial", Unit(adUnitId));
    Show(Format::Interstitial, adUnitId);
}
void AdSdk::LoadRewarded(const std::string& adUnitId) {
    Called("LoadRewarded", Unit(adUnitId));
    Load(Format::Rewarded, adUnitId);
}
bool AdSdk::IsRewardedReady(const std::string& adUnitId) {
    const bool ready = IsReady(Format::Rewarded, adUnitId);
    Called("IsRewardedReady", {{"adUnitId", adUnitId}, {"ready", ready}});
    return ready;
}
void AdSdk::ShowRewarded(const std::string& adUnitId) {
    Called("ShowRewarded", Unit(adUnitId));
    Show(Format::Rewarded, adUnitId);
}

AdInfo AdSdk::InfoFor(Format format, const std::string& adUnitId) const {
    return {adUnitId, FormatName(format == Format::Rewarded), NETWORK};
}

// A load in progress or already done is not started again; every other load brings an ad or fails
// after the load time: the first failNextLoads loads fail, then the fill rate decides.
void AdSdk::Load(Format format, const std::string& adUnitId) {
    const bool rewarded = format == Format::Rewarded;
    auto failed = [this, rewarded, adUnitId](int code, std::string message, double delay) {
        nlohmann::ordered_json arguments = Unit(adUnitId);
        arguments["code"] = code;
        arguments["message"] = message;
        Queue(delay, rewarded ? "OnRewardedAdLoadFailedEvent" : "OnInterstitialLoadFailedEvent", std::move(arguments),
              [this, rewarded, adUnitId, code, message] {
                  // Emptied before the handlers run, so a handler may load the unit again straight
                  // away.
                  _units[adUnitId] = UnitState::Empty;
                  const ErrorInfo error{code, message};
                  if (rewarded) OnRewardedAdLoadFailedEvent.Deliver(adUnitId, error);
                  else OnInterstitialLoadFailedEvent.Deliver(adUnitId, error);
              });
    };
    if (!_initialized) {
        failed(ERROR_NOT_INITIALIZED, "the SDK has not finished starting", 0);
        return;
    }
    UnitState& state = _units[adUnitId];
    if (state == UnitState::Loading || state == UnitState::Ready || state == UnitState::Showing) return;
    state = UnitState::Loading;
    bool fills = true;
    // Forced failures and a fill rate of 1 or more draw no random number, so they do not shift the
    // sequence for later loads. With a rate of 0.7 a draw of 0.69 fills and 0.7 does not.
    if (_loadsToFail > 0) {
        --_loadsToFail;
        fills = false;
    } else if (_settings.fillRate < 1) {
        fills = _random.Range(0, 1) < _settings.fillRate;
    }
    if (!fills) {
        failed(ERROR_NO_FILL, "no ad to show", _settings.loadSeconds);
        return;
    }
    QueueAdCallback(rewarded ? "OnRewardedAdLoadedEvent" : "OnInterstitialLoadedEvent",
                    rewarded ? OnRewardedAdLoadedEvent : OnInterstitialLoadedEvent, format, adUnitId);
    // The callback just queued is amended in place: it becomes due after the load time, and its
    // delivery first marks the unit Ready, so that a handler can show the ad at once. Nothing may
    // be queued in between, as back() must still be that entry.
    PendingCallback& loaded = _pending.back();
    loaded.due += _settings.loadSeconds;
    loaded.deliver = [this, deliver = std::move(loaded.deliver), adUnitId] {
        _units[adUnitId] = UnitState::Ready;
        deliver();
    };
}

// The format is not looked at: states are kept by ad unit id alone, so an interstitial and a
// rewarded video need different ids.
bool AdSdk::IsReady(Format, const std::string& adUnitId) const {
    const auto it = _units.find(adUnitId);
    return _initialized && it != _units.end() && it->second == UnitState::Ready;
}

void AdSdk::QueueAdCallback(const char* name, AdEvent<const std::string&, const AdInfo&>& event, Format format,
                            const std::string& adUnitId) {
    const AdInfo info = InfoFor(format, adUnitId);
    // The event is captured by reference because it is a member of this SDK, as the queue is; the
    // id and info are copied.
    Queue(0, name, Unit(adUnitId), [&event, adUnitId, info] { event.Deliver(adUnitId, info); });
}

void AdSdk::QueueDisplayFailed(Format format, const std::string& adUnitId, int code, const std::string& message,
                               double delay) {
    const bool rewarded = format == Format::Rewarded;
    nlohmann::ordered_json arguments = Unit(adUnitId);
    arguments["code"] = code;
    arguments["message"] = message;
    const AdInfo info = InfoFor(format, adUnitId);
    Queue(delay, rewarded ? "OnRewardedAdFailedToDisplayEvent" : "InterstitialFailedToDisplayEvent",
          std::move(arguments), [this, rewarded, adUnitId, code, message, info] {
              const ErrorInfo error{code, message};
              if (rewarded) OnRewardedAdFailedToDisplayEvent.Deliver(adUnitId, error, info);
              else InterstitialFailedToDisplayEvent.Deliver(adUnitId, error, info);
          });
}

void AdSdk::Show(Format format, const std::string& adUnitId) {
    // An ad that is still opening blocks another one too. The refused unit keeps its state, so an
    // ad already loaded for it is not lost.
    if (_fullScreen.phase != Phase::None) {
        QueueDisplayFailed(format, adUnitId, ERROR_DISPLAY, "another ad is on screen", 0);
        return;
    }
    if (!IsReady(format, adUnitId)) {
        QueueDisplayFailed(format, adUnitId, ERROR_NOT_READY, "no ad is loaded for this ad unit", 0);
        return;
    }
    if (_settings.faults.failEveryDisplay) {
        _units[adUnitId] = UnitState::Empty;
        QueueDisplayFailed(format, adUnitId, ERROR_DISPLAY, "the ad could not be displayed", _settings.displaySeconds);
        return;
    }
    _units[adUnitId] = UnitState::Showing;
    // For now since is the time the ad is to open; the game is not held until AfterFrameCallbacks
    // reaches it.
    _fullScreen = {Phase::Opening, format, adUnitId, Now() + _settings.displaySeconds, false};
}

void AdSdk::HoldGame(bool held) {
    _scene.SetWorldHeld(held);
    engine::Input::Of(_scene).SetHeld(held);
}

// Runs before the delivery pass of the same frame, so without extra delay the displayed callback
// goes out at once, with the game already held.
void AdSdk::Open() {
    _fullScreen.phase = Phase::OnScreen;
    HoldGame(true);
    const bool rewarded = _fullScreen.format == Format::Rewarded;
    QueueAdCallback(rewarded ? "OnRewardedAdDisplayedEvent" : "OnInterstitialDisplayedEvent",
                    rewarded ? OnRewardedAdDisplayedEvent : OnInterstitialDisplayedEvent, _fullScreen.format,
                    _fullScreen.adUnitId);
}

void AdSdk::Close() {
    const bool rewarded = _fullScreen.format == Format::Rewarded;
    // Emptied now, not when the hidden callback is delivered, so the next load can start right
    // away.
    _units[_fullScreen.adUnitId] = UnitState::Empty;
    QueueAdCallback(rewarded ? "OnRewardedAdHiddenEvent" : "OnInterstitialHiddenEvent",
                    rewarded ? OnRewardedAdHiddenEvent : OnInterstitialHiddenEvent, _fullScreen.format,
                    _fullScreen.adUnitId);
    _fullScreen = {};
    HoldGame(false);
}

// A video offers the button only once it has ended, an interstitial after its delay. The 1e-9
// makes up for rounding in the clock, so a delay of 5 is met at 4.9999999999.
bool AdSdk::CloseButtonShown() const {
    if (_fullScreen.phase == Phase::Ended) return true;
    return _fullScreen.phase == Phase::OnScreen && _fullScreen.format == Format::Interstitial &&
           Now() - _fullScreen.since + 1e-9 >= _settings.interstitialCloseSeconds;
}

void AdSdk::CloseTapped() {
    // Checked again here, so an early tap, or a second one after the ad has closed, does nothing.
    if (CloseButtonShown()) Close();
}

void AdSdk::AdTapped() {
    if (!FullScreenAdShown()) return;
    const bool rewarded = _fullScreen.format == Format::Rewarded;
    QueueAdCallback(rewarded ? "OnRewardedAdClickedEvent" : "OnInterstitialClickedEvent",
                    rewarded ? OnRewardedAdClickedEvent : OnInterstitialClickedEvent, _fullScreen.format,
                    _fullScreen.adUnitId);
}

void AdSdk::AfterFrameCallbacks(double) {
    const double now = Now();
    if (_fullScreen.phase == Phase::Opening && now + 1e-9 >= _fullScreen.since) {
        // Counts from the frame that really opens the ad: due at 10.3 but reached at 10.35, its
        // time starts at 10.35.
        _fullScreen.since = now;
        Open();
    }
    AdLayer::View view;
    if (_fullScreen.phase == Phase::OnScreen && _fullScreen.format == Format::Rewarded) {
        const double played = now - _fullScreen.since;
        // Tested before the full length, so that one long frame passing both marks still closes
        // the ad without a reward.
        if (_settings.faults.closeBeforeReward && played + 1e-9 >= 0.5 * _settings.rewardedVideoSeconds) {
            Close();   // given up halfway: no reward
        } else if (played + 1e-9 >= _settings.rewardedVideoSeconds) {
            // Leaving OnScreen means the reward is queued only once per showing; the ad stays up,
            // and the game held, until it is closed.
            _fullScreen.phase = Phase::Ended;
            const std::string adUnitId = _fullScreen.adUnitId;
            const AdInfo info = InfoFor(Format::Rewarded, adUnitId);
            const Reward reward{"skip", 1};
            nlohmann::ordered_json arguments = Unit(adUnitId);
            arguments["label"] = reward.Label;
            arguments["amount"] = reward.Amount;
            Queue(0, "OnRewardedAdReceivedRewardEvent", std::move(arguments), [this, adUnitId, reward, info] {
                OnRewardedAdReceivedRewardEvent.Deliver(adUnitId, reward, info);
            });
        }
    }

    // Due callbacks in the order they were queued; those queued by a handler wait for the next frame.
    _due.clear();
    // The predicate also moves each due entry out before it is erased. Handlers can then queue
    // into _pending while the loop below walks _due.
    std::erase_if(_pending, [&](PendingCallback& p) {
        if (p.due > now + 1e-9) return false;
        _due.push_back(std::move(p));
        return true;
    });
    // Due time comes first and the sequence settles ties: if a slow frame releases callbacks due
    // at 12 and 11.5 together, the one due at 11.5 goes first even if queued later.
    std::sort(_due.begin(), _due.end(), [](const PendingCallback& a, const PendingCallback& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (PendingCallback& p : _due) {
        if (Observers()) Observers()(true, p.name, p.arguments);
        p.deliver();
    }

    // Read after the handlers have run, so a banner they show or hide changes in this frame. There
    // is one strip: with several shown, the last id in map order gives the position.
    for (const auto& [id, banner] : _banners)
        if (banner.shown && _initialized) {
            view.banner = true;
            view.bannerPosition = banner.position;
        }
    for (const auto& [id, mrec] : _mrecs)
        if (mrec.shown && _initialized) {
            view.mrec = true;
            view.mrecPosition = mrec.position;
        }
    if (FullScreenAdShown()) {
        const bool rewarded = _fullScreen.format == Format::Rewarded;
        const double played = Now() - _fullScreen.since;
        view.fullScreen = rewarded ? AdLayer::View::FullScreen::Rewarded : AdLayer::View::FullScreen::Interstitial;
        // Clamped because an ended video stays up: at 12 of 30 seconds, 18 are left and the
        // progress is 0.4; at 40 they are 0 and 1.
        view.secondsLeft = std::max(0.0, (rewarded ? _settings.rewardedVideoSeconds : _settings.interstitialCloseSeconds) - played);
        view.progress = rewarded ? static_cast<float>(std::min(1.0, played / _settings.rewardedVideoSeconds)) : 0;
        view.rewardEarned = _fullScreen.phase == Phase::Ended;
        view.closeShown = CloseButtonShown();
    }
    // Called every frame, even with an empty view, since that is what hides an ad that has gone.
    _layer->Show(view);
}

}  // namespace sdk::ads
