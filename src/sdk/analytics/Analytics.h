#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "sdk/analytics/AnalyticsSettings.h"
#include "sdk/analytics/DependencyStatus.h"

namespace engine {
class Clock;
class Scene;
}  // namespace engine

namespace sdk::analytics {

// What a failing call of the SDK throws.
class AnalyticsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The SDK's default app object: made by the first DefaultApp() call, the same one from then on.
struct App {
    std::string name = "default";
};

// The analytics and crash-reporting SDK as the game calls it: process-wide calls, safe from any
// thread. This stand-in keeps the events it is given in a JSON Lines file, timed by the game clock
// the program hands it, and finishes its dependency check on the game clock: the check completes
// when the delayed tasks of the caller's scene run `checkSeconds` after the call, on the main thread, and the continuation then runs on a worker
// thread while that frame waits for it. So a worker's log and trace lines come at the same moment
// in every run, and nothing of the SDK is left running when the frame goes on.
class Analytics {
public:
    static constexpr const char* APP_OPEN_EVENT = "app-open";

    using Continuation = std::function<void(DependencyStatus)>;
    // Told of every call the game makes, with its arguments by name (the trace's `analytics` lines).
    using CallObserver = std::function<void(std::string_view call, const nlohmann::ordered_json& arguments)>;

    // Starts the SDK afresh: both collections off, no session timeout, a check still pending never
    // completes. Events go to `eventsFile`; an empty path keeps none. `clock` times them (none: at
    // 0) and must outlive its use, until the next Configure.
    static void Configure(AnalyticsSettings settings, std::filesystem::path eventsFile = {},
                          const engine::Clock* clock = nullptr);
    static void SetCallObserver(CallObserver observer);

    // Checks and mends what the SDK depends on, asynchronously: `continuation` gets the status later,
    // on a worker thread, never inside this call, once `scene`'s delayed tasks take it up.
    static void CheckAndFixDependencies(engine::Scene& scene, Continuation continuation);
    static App& DefaultApp();
    static void SetCrashCollection(bool enabled);
    static void SetAnalyticsCollection(bool enabled);
    // Kept only while analytics collection is on.
    static void LogEvent(std::string_view name);
    static void SetSessionTimeout(std::chrono::seconds timeout);

    // What the SDK holds now.
    static bool CrashCollection();
    static bool AnalyticsCollection();
    static std::chrono::seconds SessionTimeout();
    static std::filesystem::path EventsFilePath();
};

}  // namespace sdk::analytics
