#pragma once
#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/analytics/DependencyStatus.h"

namespace sdk::analytics {

// How the stand-in SDK behaves in a run, from content/config/analytics.json (or --analytics FILE):
//   {"dependencyStatus": "Available", "checkSeconds": 0.5, "failingCall": ""}
// The member initialisers are the values of a file that leaves a field out.
struct AnalyticsSettings {
    static constexpr const char* FILE = "config/analytics.json";
    static constexpr double MAX_CHECK_SECONDS = 3600;
    // The calls that "failingCall" can make fail: each then throws AnalyticsError, every time.
    static constexpr std::array<const char*, 5> FAILABLE_CALLS = {"DefaultApp", "SetCrashCollection",
                                                                  "SetAnalyticsCollection", "LogEvent",
                                                                  "SetSessionTimeout"};

    DependencyStatus dependencyStatus = DependencyStatus::Available;   // what the dependency check finds
    double checkSeconds = 0.5;   // game seconds the check takes
    std::string failingCall;     // "" none

    // Bad content is an engine::ContentError naming `file` and the field.
    static AnalyticsSettings FromJson(const nlohmann::json& json, const std::string& file);
    // Reads and checks a settings file; `shownName` is how messages name it. A file that cannot be
    // read at all is an Unreadable error, bad content an engine::ContentError.
    static AnalyticsSettings Load(const std::filesystem::path& file, const std::string& shownName);

    class Unreadable : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
};

}  // namespace sdk::analytics
