// The analytics start-up in the whole program, headless: what the trace shows of it, the events file
// beside the preferences, the failing dependency check, bad settings, and runs that repeat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace {

// `calls` and `times` grow together, one entry for each analytics line, so index i in one belongs
// to index i in the other. `problems` comes from the log lines and has its own length.
struct AnalyticsTrace {
    std::vector<std::string> calls;      // "SetCrashCollection {"enabled":true}" and so on
    std::vector<double> times;
    std::vector<std::string> problems;   // log lines that are not info
};

// Turns each analytics line into one comparable string: the call's name, then whatever members are
// left once the time, the kind and the name are taken out. A line with the call SetSessionTimeout
// and the member seconds 60 becomes `SetSessionTimeout {"seconds":60}`.
AnalyticsTrace Read(const std::string& trace) {
    AnalyticsTrace read;
    for (const std::string& line : Lines(trace)) {
        // The ordered variant keeps members in the order the trace wrote them, so the text dumped
        // below is the trace's own order; the plain json type would sort them by name.
        nlohmann::ordered_json entry = nlohmann::ordered_json::parse(line);
        if (entry["kind"] == "log" && entry["level"] != "info") read.problems.push_back(entry["message"]);
        if (entry["kind"] != "analytics") continue;
        read.times.push_back(entry["t"]);
        std::string call = entry["call"];
        entry.erase("t");
        entry.erase("kind");
        entry.erase("call");
        // A call without arguments leaves an empty object, and then the name stands alone with no
        // trailing "{}".
        read.calls.push_back(call + (entry.empty() ? "" : " " + entry.dump()));
    }
    return read;
}

// One second, headless, on a fresh preference file in `folder`.
ProgramRun RunOneSecond(const TempFolder& folder, const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {"--headless", "--seconds", "1", "--trace", "-", "--prefs", (folder / "prefs.json").string(),
                                     "--content", TAGALONG_CONTENT_DIR};
    // Extra options go last, after the preferences and content every run needs.
    args.insert(args.end(), more.begin(), more.end());
    return Tagalong(args);
}

}  // namespace

TEST(AnalyticsRun, TheStartUpShowsEveryCallInTheTraceAndKeepsTheAppOpenEventBesideThePreferences) {
    TempFolder folder;
    const ProgramRun run = RunOneSecond(folder);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "") << "no warning or error";
    const AnalyticsTrace trace = Read(run.out);
    // The message after << is built only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(trace.problems.empty()) << trace.problems.front();
    const std::vector<std::string> expected = {
        "CheckAndFixDependencies",
        "DefaultApp",
        "SetCrashCollection {\"enabled\":true}",
        "SetAnalyticsCollection {\"enabled\":true}",
        "LogEvent {\"name\":\"app-open\"}",
        "SetSessionTimeout {\"seconds\":60}",
    };
    // Stops the test on a mismatch, because the checks below index the times and count on one for
    // each expected call.
    ASSERT_EQ(trace.calls, expected);
    EXPECT_NEAR(trace.times[0], 0, 0.02) << "asked at the start";
    // The check's answer shows at a frame, not at exactly half a second: 0.517 in the events file
    // is 31 frames of 1/60 s, within the 0.02 allowed.
    for (size_t i = 1; i < trace.times.size(); ++i) EXPECT_NEAR(trace.times[i], 0.5, 0.02) << "after the half-second check";
    EXPECT_EQ(ReadText(folder / "analytics.jsonl"), "{\"t\":0.517,\"event\":\"app-open\"}\n");
}

TEST(AnalyticsRun, AFailingDependencyCheckShowsExactlyTheOneErrorLine) {
    TempFolder folder;
    // A quarter of a second lets the check end well inside the one-second run.
    const auto settings = folder.Write("analytics.json", R"({"dependencyStatus": "Disabled", "checkSeconds": 0.25})");
    const ProgramRun run = RunOneSecond(folder, {"--analytics", settings.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const AnalyticsTrace trace = Read(run.out);
    EXPECT_EQ(trace.problems, std::vector<std::string>{"Could not resolve all Skylog dependencies: Disabled"});
    EXPECT_EQ(Lines(run.err), std::vector<std::string>{"[error] Could not resolve all Skylog dependencies: Disabled"});
    EXPECT_EQ(trace.calls, std::vector<std::string>{"CheckAndFixDependencies"}) << "nothing is switched on";
    // No app-open event is logged on this path, so the events file must not even be created.
    EXPECT_FALSE(std::filesystem::exists(folder / "analytics.jsonl"));
}

// The continuation runs on worker threads, yet its lines come at the same moment of every run.
TEST(AnalyticsRun, TheSameSeedGivesTheSameTraceWithItsAnalyticsLines) {
    TempFolder folder;
    // Each run gets its own preference file, so the second does not start from progress the first
    // one saved.
    auto once = [&](const std::string& prefs) {
        return Tagalong({"--headless", "--autoplay", "--seconds", "3", "--seed", "7", "--trace", "-", "--prefs",
                         (folder / prefs).string(), "--content", TAGALONG_CONTENT_DIR});
    };
    const ProgramRun first = once("a.json"), second = once("b.json");
    ASSERT_EQ(first.status, 0) << first.err;
    // Makes sure the compared traces hold the six start-up calls; two traces without them would
    // also be equal.
    EXPECT_EQ(Read(first.out).calls.size(), 6u) << first.out.substr(0, 600);
    EXPECT_EQ(first.out, second.out);
}

TEST(AnalyticsRun, AReplayWithoutAPreferenceFileKeepsNoEvents) {
    TempFolder folder;
    folder.Write("inputs.jsonl", "{\"t\":0.2,\"press\":\"right\"}\n");
    // The run starts inside the temporary folder and gets no --prefs, so an events file written to
    // the working directory would land where the last check looks.
    const ProgramRun run = RunShell("cd '" + folder.Path().string() + "' &&", TAGALONG_BINARY,
                                    {"--headless", "--seconds", "1", "--inputs", "inputs.jsonl", "--content", TAGALONG_CONTENT_DIR});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(std::filesystem::exists(folder / "analytics.jsonl"));
}

TEST(AnalyticsRun, BadSettingsStopTheRunWithOneLineNamingTheFileAndTheField) {
    TempFolder folder;
    struct Case {
        std::string text;   // the settings file; "" none at all
        int status;
        std::string named;
    };
    // Status 3 is for a settings file that was read and refused, 2 for an option naming a file
    // that cannot be read.
    const std::vector<Case> cases = {
        {R"({"dependencyStatus": "Gone"})", 3, "field 'dependencyStatus'"},
        {R"({"checkSeconds": -1})", 3, "field 'checkSeconds'"},
        {R"({"failingCall": "Crash"})", 3, "field 'failingCall'"},
        {R"({"dependency": "Available"})", 3, "field 'dependency': unknown field"},
        {"", 2, "option '--analytics' cannot read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        // missing.json is not written by any case, which is what makes the last one unreadable.
        const auto file = c.text.empty() ? folder / "missing.json" : folder.Write("bad.json", c.text);
        const ProgramRun run = RunOneSecond(folder, {"--analytics", file.string()});
        EXPECT_EQ(run.status, c.status);
        ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(file.string()), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    }
}

TEST(AnalyticsRun, TheContentCheckChecksTheSettingsFile) {
    TempFolder content;
    std::filesystem::create_directories(content / "config");
    // The folder holds only this file and the analytics settings, and the expected count is still
    // 1.
    std::filesystem::copy_file(std::string(TAGALONG_CONTENT_DIR) + "/config/physics.json", content / "config/physics.json");
    content.Write("config/analytics.json", R"({"dependencyStatus": "Available"})");
    const ProgramRun good = Tagalong({"--content", content.Path().string(), "--check-content"});
    EXPECT_EQ(good.status, 0) << good.out;
    EXPECT_EQ(good.out, "content: 1 files checked, no problems\n");

    // Replaces the good settings in the same folder, so the second result can differ only through
    // this file. The message goes to standard output and names the path from the content folder's
    // top.
    content.Write("config/analytics.json", R"({"checkSeconds": "soon"})");
    const ProgramRun bad = Tagalong({"--content", content.Path().string(), "--check-content"});
    EXPECT_EQ(bad.status, 3);
    EXPECT_EQ(bad.out, "config/analytics.json: field 'checkSeconds': expected a number\n");
}
