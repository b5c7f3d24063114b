// The analytics start-up: the order of its calls to the SDK, the readiness channel and flag, and the
// one error line of a failed dependency check, on the stand-in SDK configured through its settings.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "../support/LogCapture.h"
#include "../support/TempFolder.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "monetization/SkylogInit.h"
#include "sdk/analytics/Analytics.h"

using namespace tagalong;
using sdk::analytics::Analytics;
using sdk::analytics::AnalyticsSettings;
using sdk::analytics::DependencyStatus;

namespace {

// One observed SDK call as its name, followed by its arguments as JSON if it has some, with the
// thread that made it.
struct Call {
    std::string text;   // "SetCrashCollection {"enabled":true}"
    std::thread::id thread;
};

class SkylogStartUp : public ::testing::Test {
protected:
    void SetUp() override {
        Analytics::SetCallObserver([this](std::string_view call, const nlohmann::ordered_json& arguments) {
            calls.push_back({std::string(call) + (arguments.empty() ? "" : " " + arguments.dump()), std::this_thread::get_id()});
        });
    }
    void TearDown() override {
        Analytics::SetCallObserver(nullptr);
        Analytics::Configure({});
    }

    // The component starts on the first frame; the check takes half a second of game time.
    SkylogInit& Start(AnalyticsSettings settings = {}) {
        settings.checkSeconds = 0.5;
        Analytics::Configure(settings, events, &clock);
        return scene.CreateObject("SkylogInit").AddComponent<SkylogInit>();
    }
    void RunUntil(double seconds) {
        while (clock.Now() + 1e-9 < seconds) loop.RunFrame();
    }
    std::vector<std::string> CallTexts() const {
        std::vector<std::string> texts;
        for (const Call& c : calls) texts.push_back(c.text);
        return texts;
    }

    engine::VirtualClock clock;
    engine::Scene scene{clock};
    engine::FrameLoop loop{scene, false};
    TempFolder folder;
    // Built from folder, which therefore has to be declared before it.
    std::filesystem::path events = folder / "analytics.jsonl";
    std::vector<Call> calls;
    const std::thread::id mainThread = std::this_thread::get_id();
};

// The full sequence of a successful start-up. The first entry is the check itself, and the failure
// tests compare against the beginning of this list, so its order is part of what is tested.
const std::vector<std::string> START_UP = {
    "CheckAndFixDependencies",
    "DefaultApp",
    "SetCrashCollection {\"enabled\":true}",
    "SetAnalyticsCollection {\"enabled\":true}",
    "LogEvent {\"name\":\"app-open\"}",
    "SetSessionTimeout {\"seconds\":60}",
};

}  // namespace

TEST_F(SkylogStartUp, SwitchesCollectionOnAndLogsTheAppOpenEventOnceInOrderOffTheMainThread) {
    LogCapture log;
    SkylogInit& skylog = Start();
    // Still short of the 0.5 s check, so nothing that depends on its result may have run.
    RunUntil(0.45);
    EXPECT_EQ(CallTexts(), std::vector<std::string>{"CheckAndFixDependencies"}) << "the start step only asks";
    EXPECT_EQ(calls.at(0).thread, mainThread);
    EXPECT_FALSE(skylog.isCheckedAndFixedDependenses());

    RunUntil(2);
    ASSERT_EQ(CallTexts(), START_UP);
    // The continuation on a worker thread; each enabling step on another, awaited before the next.
    const std::thread::id continuation = calls[1].thread;
    EXPECT_NE(continuation, mainThread);
    // Starts at 2 because calls[1] is the continuation's own call, the one the later steps are
    // compared with.
    for (size_t i = 2; i < calls.size(); ++i) {
        EXPECT_NE(calls[i].thread, mainThread) << calls[i].text;
        EXPECT_NE(calls[i].thread, continuation) << calls[i].text;
    }
    EXPECT_EQ(calls[3].thread, calls[5].thread) << "analytics collection, app-open and timeout are one step";
    EXPECT_TRUE(skylog.isCheckedAndFixedDependenses());
    EXPECT_TRUE(Analytics::CrashCollection());
    EXPECT_TRUE(Analytics::AnalyticsCollection());
    EXPECT_EQ(Analytics::SessionTimeout(), std::chrono::seconds(60));
    // The check starts on the first frame and takes 0.5 s, which gives 31 frames of 1/60 s, or
    // 0.5167 s, written as 0.517.
    EXPECT_EQ(ReadText(events), "{\"t\":0.517,\"event\":\"app-open\"}\n") << "kept, because collection was on first";
    EXPECT_TRUE(log.lines.empty());
}

// A listener cannot rely on the flag yet: it still reads false while the channel is being raised.
// It also runs off the main thread, so code that belongs there has to be handed over.
TEST_F(SkylogStartUp, TheReadinessChannelIsRaisedOnAWorkerThreadBeforeTheFlagTurnsTrue) {
    SkylogInit& skylog = Start();
    std::vector<bool> flagWhenRaised;
    std::thread::id raisedOn;
    engine::Subscription ready = SkylogInit::OnSkylogCheckAndFixDependences.Subscribe([&](auto&) {
        flagWhenRaised.push_back(skylog.isCheckedAndFixedDependenses());
        raisedOn = std::this_thread::get_id();
        EXPECT_EQ(CallTexts(), START_UP) << "raised once every step has run";
    });
    RunUntil(2);
    // One stored value also proves that the channel was raised exactly once.
    EXPECT_EQ(flagWhenRaised, std::vector<bool>{false});
    EXPECT_NE(raisedOn, mainThread);
    EXPECT_TRUE(skylog.isCheckedAndFixedDependenses());
}

TEST_F(SkylogStartUp, AFailedCheckLogsOneErrorNamingTheStatusAndSwitchesNothingOn) {
    for (const auto& [status, line] : {std::pair{DependencyStatus::Missing, "Could not resolve all Skylog dependencies: Missing"},
                                       std::pair{DependencyStatus::Updating, "Could not resolve all Skylog dependencies: Updating"}}) {
        SCOPED_TRACE(line);
        calls.clear();
        LogCapture log;
        AnalyticsSettings settings;
        settings.dependencyStatus = status;
        // The scene and its clock carry on from one case to the next, so the 2 s are counted from
        // the current time, not from zero.
        const double startedAt = clock.Now();
        SkylogInit& skylog = Start(settings);
        int raised = 0;
        engine::Subscription ready = SkylogInit::OnSkylogCheckAndFixDependences.Subscribe([&](auto&) { ++raised; });
        RunUntil(startedAt + 2);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].first, engine::LogLevel::Error);
        EXPECT_EQ(log.lines[0].second, line);
        EXPECT_EQ(CallTexts(), std::vector<std::string>{"CheckAndFixDependencies"});
        EXPECT_FALSE(skylog.isCheckedAndFixedDependenses());
        EXPECT_EQ(raised, 0);
        EXPECT_FALSE(Analytics::CrashCollection());
        // The event file is absent because no event was logged, not even app-open.
        EXPECT_FALSE(std::filesystem::exists(events));
    }
}

TEST_F(SkylogStartUp, AStepThatFailsEndsTheStartUpThereWithoutALine) {
    // Starts at 1, as a failing check is covered by the test above.
    for (size_t failing = 1; failing < START_UP.size(); ++failing) {
        // Cuts the arguments off, leaving "SetCrashCollection" for instance. "DefaultApp" has no
        // space, so find gives npos and substr keeps the whole text.
        const std::string call = START_UP[failing].substr(0, START_UP[failing].find(' '));
        SCOPED_TRACE(call);
        calls.clear();
        LogCapture log;
        AnalyticsSettings settings;
        settings.failingCall = call;
        const double startedAt = clock.Now();
        SkylogInit& skylog = Start(settings);
        int raised = 0;
        engine::Subscription ready = SkylogInit::OnSkylogCheckAndFixDependences.Subscribe([&](auto&) { ++raised; });
        RunUntil(startedAt + 2);
        // The failing call is recorded too, hence the + 1: with failing at 2, the first three
        // entries are expected.
        EXPECT_EQ(CallTexts(), std::vector<std::string>(START_UP.begin(), START_UP.begin() + failing + 1))
            << "nothing after the failing call";
        EXPECT_TRUE(log.lines.empty());
        EXPECT_FALSE(skylog.isCheckedAndFixedDependenses());
        EXPECT_EQ(raised, 0);
    }
}

TEST_F(SkylogStartUp, LogEventSendsTheNamedEventAndARefusedOneIsNotTheGamesProblem) {
    SkylogInit& skylog = Start();
    RunUntil(2);
    skylog.LogEvent("level-won");
    EXPECT_EQ(calls.back().text, "LogEvent {\"name\":\"level-won\"}");
    // Only the end is compared, because the app-open line from the start-up comes first in the
    // file.
    EXPECT_TRUE(ReadText(events).ends_with("{\"t\":2.000,\"event\":\"level-won\"}\n")) << ReadText(events);

    AnalyticsSettings refusing;
    refusing.failingCall = "LogEvent";
    Analytics::Configure(refusing);
    // The SDK is now set to fail this call, and the failure must not reach the caller as an
    // exception.
    EXPECT_NO_THROW(skylog.LogEvent("level-won"));
}
