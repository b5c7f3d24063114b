#include "monetization/SkylogInit.h"

#include <exception>
#include <future>
#include <string_view>

#include "engine/log/Log.h"
#include "sdk/analytics/Analytics.h"

namespace tagalong {
namespace {

using sdk::analytics::Analytics;
using sdk::analytics::DependencyStatus;

// Runs `step` on a worker thread and waits for it; its error comes back here.
template <class Step>
void RunOnWorkerAndWait(Step step) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    step();   // a browser build without threads cannot start one
#else
    std::async(std::launch::async, step).get();
#endif
}

std::string DependenciesFailed(DependencyStatus status) {
    std::string message = SkylogInit::DEPENDENCIES_FAILED;
    message.replace(message.find("{0}"), 3, sdk::analytics::NameOf(status));
    return message;
}

}  // namespace

void SkylogInit::OnStart() {
    Analytics::CheckAndFixDependencies(*GetScene(), [ready = _isCheckedAndFixedDependenses](DependencyStatus status) {
        if (status != DependencyStatus::Available) {
            engine::Log::Error(DependenciesFailed(status));
            return;
        }
        // Any error from here on stops the start-up quietly: the game plays on without analytics.
        try {
            Analytics::DefaultApp();
            RunOnWorkerAndWait([] { Analytics::SetCrashCollection(true); });
            RunOnWorkerAndWait(&SkylogInit::InitializeSkylog);
            OnSkylogCheckAndFixDependences.Raise();
            ready->store(true, std::memory_order_release);
        } catch (const std::exception&) {
        }
    });
}

void SkylogInit::InitializeSkylog() {
    Analytics::SetAnalyticsCollection(true);
    Analytics::LogEvent(Analytics::APP_OPEN_EVENT);
    Analytics::SetSessionTimeout(SESSION_TIMEOUT);
}

// An event the SDK refuses is lost, never the game's problem.
void SkylogInit::LogEvent(const std::string& eventName) {
    try {
        Analytics::LogEvent(eventName);
    } catch (const std::exception&) {
    }
}

}  // namespace tagalong
