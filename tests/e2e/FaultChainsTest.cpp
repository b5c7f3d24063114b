// Every fault the ad and analytics stand-ins can be told to show, in the built program, headless:
// the automated player plays a chain of levels in each, taking the skip button's rewarded video on
// one of them. No screen may stay stuck, no level may be lost or finished twice, the preference
// file must hold exactly the levels the trace finished, and the only warnings and errors are the
// ones the fault itself explains.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace {

constexpr double RUN_SECONDS = 150;      // ten levels or so
constexpr double LONGEST_LEVEL = 45;     // the slowest level, with a video and an interstitial in it

struct Mode {
    const char* name;
    const char* adFaults;          // the "faults" object of the ad settings
    const char* analytics;         // the analytics settings
    int skipLevel;                 // the level of the run the skip button is tapped on
    std::vector<std::string> problems;   // every warning and error the run may log, in order
    bool rewardComes;              // the skip's video ends in a reward
    double initialized;            // when the ad SDK says it is up; -1 never
};

const std::vector<Mode>& Modes() {
    static const std::vector<Mode> modes = {
        {"no fault", "{}", "{}", 2, {}, true, 0.5},
        {"never initialised", R"({"neverInitialize": true})", "{}", 2, {}, false, -1},
        {"every load fails", R"({"failNextLoads": 10000})", "{}", 2, {}, false, 0.5},
        {"every display fails", R"({"failEveryDisplay": true})", "{}", 2, {}, false, 0.5},
        {"closed before the reward", R"({"closeBeforeReward": true})", "{}", 2, {}, false, 0.5},
        {"dependency check fails", "{}", R"({"dependencyStatus": "Missing"})", 2,
         {"[error] Could not resolve all Skylog dependencies: Missing"}, true, 0.5},
        {"an analytics call fails", "{}", R"({"failingCall": "SetAnalyticsCollection"})", 2, {}, true, 0.5},
        // Later than the look before the close button is tapped, so each reward comes after its
        // video has closed and the level has moved on.
        {"callbacks 2 s late", R"({"callbackDelaySeconds": 2})", "{}", 2, {}, true, 2.5},
        // Later than a level: the video is ready only by the sixth level, and its reward comes
        // after the level it was watched on has finished.
        {"callbacks 25 s late", R"({"callbackDelaySeconds": 25})", "{}", 6, {}, true, 25.5},
    };
    return modes;
}

struct Chain {
    std::vector<int> loadedIndex;        // the catalogue index of every level loaded, in order
    std::vector<int> finishes;           // FinishedGameEvent lines while each load was current
    std::vector<double> finishTimes;
    std::vector<std::string> problems;   // "[warning] ..." and "[error] ..." log lines
    int rewards = 0;
    int rewardedShows = 0;
    double initialized = -1;
    std::vector<std::string> faults;     // broken promises found while reading, one line each
};

// Reads the trace line by line, keeping the level of the run that is current and the full-screen ad
// that is up.
Chain Read(const std::string& trace) {
    Chain chain;
    double shownAt = -1;
    int videoLevel = -1;   // the load the rewarded video was shown on
    std::vector<nlohmann::json> entries;
    for (const std::string& text : Lines(trace)) entries.push_back(nlohmann::json::parse(text));
    for (size_t i = 0; i < entries.size(); ++i) {
        const nlohmann::json& e = entries[i];
        const double t = e["t"];
        const std::string kind = e["kind"];
        const int current = static_cast<int>(chain.loadedIndex.size()) - 1;
        if (kind == "log" && e["level"] != "info")
            chain.problems.push_back("[" + e["level"].get<std::string>() + "] " + e["message"].get<std::string>());
        if (kind == "event" && e["hub"] == "GameScreenEvents") {
            const std::string channel = e["channel"];
            if (channel == "LevelLoadedEvent") {
                chain.loadedIndex.push_back(e["payload"]["index"]);
                chain.finishes.push_back(0);
            }
            if (channel == "FinishedGameEvent") {
                if (current < 0) chain.faults.push_back("a finish before any level at " + std::to_string(t));
                else ++chain.finishes[static_cast<size_t>(current)];
                chain.finishTimes.push_back(t);
            }
        }
        const std::string name = kind == "ads" ? e["call"] : kind == "ads-callback" ? e["callback"] : "";
        if (name == "OnSdkInitializedEvent") chain.initialized = t;
        if (name == "ShowRewarded") videoLevel = current;
        if (name == "OnRewardedAdDisplayedEvent") ++chain.rewardedShows;
        if (name == "OnInterstitialDisplayedEvent" || name == "OnRewardedAdDisplayedEvent") {
            if (shownAt >= 0) chain.faults.push_back("two full-screen ads at " + std::to_string(t));
            shownAt = t;
        }
        if (name == "OnInterstitialHiddenEvent" || name == "OnRewardedAdHiddenEvent") shownAt = -1;
        if (name == "OnRewardedAdReceivedRewardEvent") {
            ++chain.rewards;
            // A reward finishes the level its video was watched on, in its own frame, or nothing.
            bool finishes = false;
            for (size_t j = i + 1; j < entries.size() && entries[j]["t"] == t; ++j)
                finishes |= entries[j]["kind"] == "event" && entries[j]["channel"] == "FinishGameEvent";
            if (finishes && current != videoLevel)
                chain.faults.push_back("a reward for load " + std::to_string(videoLevel + 1) + " finished load " +
                                       std::to_string(current + 1) + " at " + std::to_string(t));
        }
    }
    // A full-screen ad still up at the end came up in the last moments, as a stuck one would not.
    if (shownAt >= 0 && shownAt < RUN_SECONDS - LONGEST_LEVEL)
        chain.faults.push_back("a full-screen ad stuck on screen since " + std::to_string(shownAt));
    return chain;
}

TEST(FaultChains, EveryAdAndAnalyticsFaultPlaysAChainOfLevelsWithoutAStuckScreenOrALostLevel) {
    for (const Mode& mode : Modes()) {
        SCOPED_TRACE(mode.name);
        TempFolder folder;
        const auto ads = folder.Write("ads.json", std::string(R"({"fillRate": 1, "faults": )") + mode.adFaults + "}");
        const auto analytics = folder.Write("analytics.json", mode.analytics);
        const ProgramRun run = Tagalong({"--headless", "--autoplay", "--autoplay-skip", std::to_string(mode.skipLevel),
                                         "--seconds", std::to_string(RUN_SECONDS), "--seed", "3", "--trace", "-",
                                         "--content", TAGALONG_CONTENT_DIR, "--ads", ads.string(), "--analytics",
                                         analytics.string(), "--prefs", (folder / "prefs.json").string()});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Lines(run.err), mode.problems);
        const Chain chain = Read(run.out);
        EXPECT_EQ(chain.problems, mode.problems);
        for (const std::string& fault : chain.faults) ADD_FAILURE() << fault;

        // The catalogue in order, each level finished once and the next one loaded.
        const int catalogue = CatalogueSize();
        ASSERT_GE(chain.loadedIndex.size(), 6u) << "a chain of levels";
        for (size_t i = 0; i < chain.loadedIndex.size(); ++i) {
            EXPECT_EQ(chain.loadedIndex[i], static_cast<int>(i) % catalogue) << "load " << i + 1;
            // The last may have finished too, when the run ends between its finish and the next load.
            if (i + 1 < chain.loadedIndex.size()) EXPECT_EQ(chain.finishes[i], 1) << "load " << i + 1 << " finished once";
            else EXPECT_LE(chain.finishes[i], 1) << "load " << i + 1 << " finished at most once";
        }
        // Never stuck: a finish at least every longest level, up to the end of the run.
        double last = 0;
        for (const double t : chain.finishTimes) {
            EXPECT_LT(t - last, LONGEST_LEVEL) << "nothing finished from " << last << " to " << t;
            last = t;
        }
        EXPECT_LT(RUN_SECONDS - last, LONGEST_LEVEL) << "nothing finished after " << last;

        // The saved progress is exactly what was played.
        const int finished = static_cast<int>(chain.finishTimes.size());
        const nlohmann::json saved = nlohmann::json::parse(ReadText(folder / "prefs.json"));
        EXPECT_EQ(saved["PlayedLevelCount"].get<int>(), finished);
        EXPECT_EQ(saved["LastCompletedLevelIndex"].get<int>(), std::min(finished, catalogue));

        EXPECT_NEAR(chain.initialized, mode.initialized, 0.02);
        EXPECT_EQ(chain.rewards, mode.rewardComes ? 1 : 0);
        EXPECT_LE(chain.rewardedShows, 1) << "the skip button is tapped once";
    }
}

}  // namespace
