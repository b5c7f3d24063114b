#include "sdk/analytics/Analytics.h"

#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"
#include "sdk/analytics/EventsFile.h"

namespace sdk::analytics {
namespace {

struct State {
    std::mutex lock;   // the game calls from the main thread and from worker threads
    AnalyticsSettings settings;
    EventsFile events;
    Analytics::CallObserver observer;
    uint64_t generation = 0;   // a check made before the last Configure never completes
    const engine::Clock* clock = nullptr;
    bool crashCollection = false;
    bool analyticsCollection = false;
    std::chrono::seconds sessionTimeout{0};
    App app;
};

// The state is built on first use, and the language makes that first use thread-safe.
State& Sdk() {
    static State state;
    return state;
}

double GameTime(const State& sdk) { return sdk.clock ? sdk.clock->Now() : 0; }

// Tells the observer of the call, then fails it if the settings say so. Called with the lock held.
void Called(State& sdk, const char* call, nlohmann::ordered_json arguments = nlohmann::ordered_json::object()) {
    // The observer comes first, so a call that is about to fail is still reported. It runs with
    // the mutex held, and std::mutex is not recursive: an observer that called back into Analytics
    // would deadlock.
    if (sdk.observer) sdk.observer(call, arguments);
    if (sdk.settings.failingCall == call) throw AnalyticsError(std::string(call) + " failed");
}

}  // namespace

void Analytics::Configure(AnalyticsSettings settings, std::filesystem::path eventsFile, const engine::Clock* clock) {
    State& sdk = Sdk();
    std::lock_guard<std::mutex> guard(sdk.lock);
    sdk.settings = std::move(settings);
    sdk.clock = clock;
    sdk.events = EventsFile(std::move(eventsFile));
    ++sdk.generation;
    sdk.crashCollection = false;
    sdk.analyticsCollection = false;
    sdk.sessionTimeout = std::chrono::seconds(0);
}

void Analytics::SetCallObserver(CallObserver observer) {
    State& sdk = Sdk();
    std::lock_guard<std::mutex> guard(sdk.lock);
    sdk.observer = std::move(observer);
}

void Analytics::CheckAndFixDependencies(engine::Scene& scene, Continuation continuation) {
    State& sdk = Sdk();
    std::unique_lock<std::mutex> guard(sdk.lock);
    Called(sdk, "CheckAndFixDependencies");
    const uint64_t generation = sdk.generation;
    const DependencyStatus status = sdk.settings.dependencyStatus;
    const double milliseconds = sdk.settings.checkSeconds * 1000;
    guard.unlock();
    scene.GetScheduler().Delay(milliseconds, [generation, status, continuation = std::move(continuation)] {
        {
            State& current = Sdk();
            std::lock_guard<std::mutex> stillCurrent(current.lock);
            if (current.generation != generation) return;
        }
        // A continuation that throws only ends itself, as a failed task would.
        auto run = [&] {
            try {
                continuation(status);
            } catch (...) {
            }
        };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        run();   // a browser build without threads cannot start one
#else
        std::thread worker(run);
        worker.join();
#endif
    });
}

App& Analytics::DefaultApp() {
    State& sdk = Sdk();
    std::lock_guard<std::mutex> guard(sdk.lock);
    Called(sdk, "DefaultApp");
    return sdk.app;
}

void Analytics::SetCrashCollection(bool enabled) {
    State& sdk = Sdk();
    std::lock_guard<std::mutex> guard(sdk.lock);
    Called(sdk, "SetCrashCollection", {{"enabled", enabled}});
    // Reached only if Called did not throw: a failing call leaves the earlier value in place, and
    // the other setters keep the same order.
    sdk.crashCollection = enabled;
}

void Analytics::SetAnalyticsCollection(bool enabled) {
    State& sdk = Sdk();
    std::lock_guard<std::mutex> guard(sdk.lock);
    Called(sdk, "SetAnalyticsCollection", {{"enabled", enabled}});
    sdk.analyticsCollection = enabled;
}

void Analytics::LogEvent(std::string_view name) {
    State& sdk = Sdk();
    std::lock_guard<std::mutex> guard(sdk.lock);
    Called(sdk, "LogEvent", {{"name", name}});
    if (sdk.analyticsCollection) sdk.events.Append(GameTime(sdk), name);
}

void Analytics::SetSessionTimeout(std::chrono::seconds timeout) {
    State& sdk = Sdk();
    std::lock_guard<std::mutex> guard(sdk.lock);
    Called(sdk, "SetSessionTimeout", {{"seconds", timeout.count()}});
    sdk.sessionTimeout = timeout;
}

// The getters skip Called, so reading the state is neither reported to the observer nor made to
// fail.
bool Analytics::CrashCollection() {
    State& sdk = Sdk();
    std::lock_guard<std::mutex> guard(sdk.lock);
    return sdk.crashCollection;
}

bool Analytics::AnalyticsCollection() {
    State& sdk = Sdk();
    std::lock_guard<std::mutex> guard(sdk.lock);
    return sdk.analyticsCollection;
}

std::chrono::seconds Analytics::SessionTimeout() {
    State& sdk = Sdk();
    std::lock_guard<std::mutex> guard(sdk.lock);
    return sdk.sessionTimeout;
}

std::filesystem::path Analytics::EventsFilePath() {
    State& sdk = Sdk();
    std::lock_guard<std::mutex> guard(sdk.lock);
    return sdk.events.File();
}

}  // namespace sdk::analytics
