// The stand-in analytics SDK: a dependency check that completes on the game clock with its
// continuation on a worker thread, and the events file it keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "../../support/LogCapture.h"
#include "../../support/TempFolder.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "sdk/analytics/Analytics.h"

using sdk::analytics::Analytics;
using sdk::analytics::AnalyticsSettings;
using sdk::analytics::DependencyStatus;

namespace {

class AnalyticsSdk : public ::testing::Test {
protected:
    // The SDK is reached through static calls, so its settings would carry over into the next
    // test. TearDown runs before the fixture's members are destroyed, so the reset happens while
    // the clock and scene still exist.
    void TearDown() override { Analytics::Configure({}); }

    void Configure(DependencyStatus status, double checkSeconds, std::filesystem::path events = {}) {
        AnalyticsSettings settings;
        settings.dependencyStatus = status;
        settings.checkSeconds = checkSeconds;
        Analytics::Configure(settings, std::move(events), &clock);
    }
    void RunUntil(double seconds) {
        while (clock.Now() + 1e-9 < seconds) loop.RunFrame();
    }

    // The order matters: the scene is built on the clock and the loop on the scene, and they are
    // destroyed in reverse.
    engine::VirtualClock clock;
    engine::Scene scene{clock};
    engine::FrameLoop loop{scene, false};
    TempFolder folder;
};

}  // namespace

TEST_F(AnalyticsSdk, TheCheckCompletesOnTheGameClockOnAWorkerThreadAndTheFrameWaitsForIt) {
    for (const double checkSeconds : {0.0, 0.5}) {
        SCOPED_TRACE(checkSeconds);
        Configure(DependencyStatus::Outdated, checkSeconds);
        const double askedAt = clock.Now();
        std::vector<DependencyStatus> received;
        std::optional<std::thread::id> thread;
        double completedAt = -1;
        Analytics::CheckAndFixDependencies(scene, [&](DependencyStatus status) {
            // Slow on purpose: a frame that did not wait would go on without these.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            received.push_back(status);
            thread = std::this_thread::get_id();
            completedAt = clock.Now();
        });
        EXPECT_TRUE(received.empty()) << "never inside the call";
        if (checkSeconds > 0) {
            RunUntil(askedAt + checkSeconds - 0.05);
            EXPECT_TRUE(received.empty()) << "not before the check has taken its time";
        }
        RunUntil(askedAt + checkSeconds + 0.05);
        ASSERT_EQ(received, std::vector{DependencyStatus::Outdated});
        EXPECT_NE(*thread, std::this_thread::get_id()) << "the continuation runs on a worker thread";
        EXPECT_NEAR(completedAt - askedAt, checkSeconds, 1.0 / 60 + 1e-6);
        RunUntil(clock.Now() + 1);
        EXPECT_EQ(received.size(), 1u) << "one check, one completion";
    }
}

TEST_F(AnalyticsSdk, ACheckStillPendingWhenTheSdkIsStartedAfreshNeverCompletes) {
    Configure(DependencyStatus::Available, 0.5);
    int completions = 0;
    Analytics::CheckAndFixDependencies(scene, [&](DependencyStatus) { ++completions; });
    Configure(DependencyStatus::Available, 0.5);
    RunUntil(1);
    EXPECT_EQ(completions, 0);
}

TEST_F(AnalyticsSdk, EventsAreKeptOnlyWhileAnalyticsCollectionIsOnAndAddUpAcrossRuns) {
    const auto events = folder / "analytics.jsonl";
    Configure(DependencyStatus::Available, 0, events);
    Analytics::LogEvent("before");
    EXPECT_FALSE(std::filesystem::exists(events)) << "nothing is kept before collection is on";
    // The frames have to land on 0.25 for the times below to read 0.250; one frame more would give
    // about 0.267.
    RunUntil(0.25);
    Analytics::SetAnalyticsCollection(true);
    Analytics::LogEvent("app-open");
    Analytics::LogEvent("level \"1\" won");
    Analytics::SetAnalyticsCollection(false);
    Analytics::LogEvent("after");
    // One JSON object per line, with the quotes inside an event name escaped. Neither "before" nor
    // "after" is there, as collection was off for both.
    EXPECT_EQ(ReadText(events), "{\"t\":0.250,\"event\":\"app-open\"}\n{\"t\":0.250,\"event\":\"level \\\"1\\\" won\"}\n");

    Configure(DependencyStatus::Available, 0, events);   // the next run
    Analytics::SetAnalyticsCollection(true);
    Analytics::LogEvent("again");
    const std::string kept = ReadText(events);
    // Two lines from the first run and one from this one: configuring with the same path adds to
    // the file instead of emptying it.
    EXPECT_EQ(std::count(kept.begin(), kept.end(), '\n'), 3);
    EXPECT_TRUE(kept.ends_with("{\"t\":0.250,\"event\":\"again\"}\n")) << kept;
}

TEST_F(AnalyticsSdk, AnEventsFileThatCannotBeWrittenIsReportedOnceAndTheRunGoesOn) {
    // A regular file used as a parent folder makes the path impossible to open for any user, which
    // missing permissions would not do for root.
    const auto notAFolder = folder.Write("prefs.json", "{}");
    Configure(DependencyStatus::Available, 0, notAFolder / "analytics.jsonl");
    LogCapture log;
    Analytics::SetAnalyticsCollection(true);
    Analytics::LogEvent("app-open");
    Analytics::LogEvent("level-won");
    // Two events failed to be written, yet there is a single warning.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, engine::LogLevel::Warning);
    EXPECT_NE(log.lines[0].second.find((notAFolder / "analytics.jsonl").string()), std::string::npos) << log.lines[0].second;
    EXPECT_EQ(ReadText(notAFolder), "{}") << "the preference file is left as it was";
}

TEST_F(AnalyticsSdk, TheCallNamedInTheSettingsFailsEveryTimeAndTheOthersDoNot) {
    AnalyticsSettings settings;
    settings.failingCall = "SetCrashCollection";
    Analytics::Configure(settings);
    EXPECT_THROW(Analytics::SetCrashCollection(true), sdk::analytics::AnalyticsError);
    // The second call shows that the failure is not used up by the first. The getter then confirms
    // that neither failed call switched the setting on.
    EXPECT_THROW(Analytics::SetCrashCollection(true), sdk::analytics::AnalyticsError);
    EXPECT_FALSE(Analytics::CrashCollection());
    EXPECT_NO_THROW(Analytics::SetAnalyticsCollection(true));
    EXPECT_TRUE(Analytics::AnalyticsCollection());
}
