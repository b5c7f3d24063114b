// Ads in the built program, headless, with the automated player: the banner from the start,
// end-of-level interstitials exactly when the pacing allows and each one closed, the skip button's
// rewarded video on the level it is told, every fault mode of the stand-in SDK played through a
// chain of levels, and the settings' errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace {

constexpr double EPSILON = 1e-6;

struct AdLine {
    double t;
    std::string kind;   // "ads", "ads-callback", "event", "log"
    std::string name;   // the call, callback, channel or log level
};

std::vector<AdLine> Parse(const std::string& trace) {
    std::vector<AdLine> lines;
    for (const std::string& text : Lines(trace)) {
        const nlohmann::json entry = nlohmann::json::parse(text);
        const std::string kind = entry["kind"];
        std::string name;
        if (kind == "ads") name = entry["call"];
        else if (kind == "ads-callback") name = entry["callback"];
        else if (kind == "event") name = entry["channel"];
        else if (kind == "log") name = entry["level"];
        else continue;
        lines.push_back({entry["t"], kind, name});
    }
    return lines;
}

int Count(const std::vector<AdLine>& lines, const std::string& name) {
    int n = 0;
    for (const AdLine& l : lines) n += l.name == name;
    return n;
}

// Every full-screen ad that came up went down again, no sooner than it could be closed; one still
// up when the run stopped must have come up in its last seconds.
void ExpectEveryAdClosed(const std::vector<AdLine>& lines, double runEnd, double closeAfter) {
    double shownAt = -1;
    for (const AdLine& l : lines) {
        if (l.name == "OnInterstitialDisplayedEvent" || l.name == "OnRewardedAdDisplayedEvent") {
            EXPECT_LT(shownAt, 0) << "two full-screen ads at " << l.t;
            shownAt = l.t;
        }
        if (l.name == "OnInterstitialHiddenEvent" || l.name == "OnRewardedAdHiddenEvent") {
            ASSERT_GE(shownAt, 0) << "closed without being shown at " << l.t;
            if (l.name == "OnInterstitialHiddenEvent") {
                EXPECT_GE(l.t - shownAt, closeAfter - EPSILON) << "at " << l.t;
            }
            shownAt = -1;
        }
    }
    if (shownAt >= 0) {
        EXPECT_GT(shownAt, runEnd - 10) << "an ad stuck on screen since " << shownAt;
    }
}

TEST(Ads, AFreshSaveShowsTheBannerAndEndOfLevelInterstitialsExactlyWhenThePacingAllows) {
    TempFolder folder;
    const ProgramRun run = Tagalong({"--headless", "--autoplay", "--seconds", "900", "--trace", "-", "--content",
                                     TAGALONG_CONTENT_DIR, "--prefs", (folder / "prefs.json").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<AdLine> lines = Parse(run.out);
    EXPECT_EQ(Count(lines, "warning") + Count(lines, "error"), 0);

    double initialized = -1;
    for (const AdLine& l : lines)
        if (l.name == "OnSdkInitializedEvent") initialized = l.t;
    ASSERT_GE(initialized, 0);
    EXPECT_EQ(Count(lines, "CreateBanner"), 1);
    EXPECT_EQ(Count(lines, "ShowBanner"), 1);

    // The pacing restarts at initialisation and at every close; an interstitial is loaded from its
    // loaded callback until it is shown. At the end of each finish (the frame of ResetGameEvent) one
    // is shown exactly when 40 s have passed and one is loaded.
    double pacingFrom = initialized;
    bool loaded = false, loadedAtShow = false;
    int expected = 0, shown = 0;
    std::vector<double> showTimes;
    for (const AdLine& l : lines) {
        if (l.name == "OnInterstitialLoadedEvent") loaded = true;
        if (l.name == "OnInterstitialHiddenEvent" || l.name == "OnRewardedAdHiddenEvent") pacingFrom = l.t;
        if (l.name == "ShowInterstitial") {
            showTimes.push_back(l.t);
            ++shown;
            loadedAtShow = loaded;
            loaded = false;
        }
        if (l.name == "ResetGameEvent") {
            const bool showedNow = !showTimes.empty() && showTimes.back() == l.t;
            const bool allowed = (showedNow ? loadedAtShow : loaded) && l.t - pacingFrom >= 40 - EPSILON;
            EXPECT_EQ(showedNow, allowed) << "finish at " << l.t << ", " << l.t - pacingFrom << " s after the last close";
            expected += allowed;
        }
    }
    EXPECT_EQ(shown, expected) << "no interstitial at any other moment";
    EXPECT_GE(shown, 10);
    ExpectEveryAdClosed(lines, 900, 3);
}

// A chain of five levels in each fault mode, with the skip button used on the second: no level is
// lost, no ad stays up, nothing is logged beyond info.
TEST(Ads, EveryFaultModePlaysAChainOfLevels) {
    struct Case {
        const char* name;
        const char* faults;
    };
    const Case cases[] = {{"none", "{}"},
                          {"neverInitialize", R"({"neverInitialize": true})"},
                          {"failNextLoads", R"({"failNextLoads": 5})"},
                          {"failEveryDisplay", R"({"failEveryDisplay": true})"},
                          {"closeBeforeReward", R"({"closeBeforeReward": true})"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto settings = folder.Write("ads.json", std::string(R"({"fillRate": 1, "faults": )") + c.faults + "}");
        const ProgramRun run = Tagalong({"--headless", "--autoplay", "--autoplay-skip", "2", "--seconds", "110", "--trace", "-",
                                         "--content", TAGALONG_CONTENT_DIR, "--ads", settings.string(), "--prefs",
                                         (folder / "prefs.json").string()});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const std::vector<AdLine> lines = Parse(run.out);
        EXPECT_EQ(Count(lines, "warning") + Count(lines, "error"), 0);
        ExpectEveryAdClosed(lines, 110, 3);
        const nlohmann::json saved = nlohmann::json::parse(ReadText(folder / "prefs.json"));
        EXPECT_GE(saved["LastCompletedLevelIndex"].get<int>(), 5) << "five levels finished in order";
        EXPECT_EQ(saved["PlayedLevelCount"].get<int>(), Count(lines, "FinishedGameEvent"));

        const std::string mode = c.name;
        const int rewards = Count(lines, "OnRewardedAdReceivedRewardEvent");
        EXPECT_EQ(rewards, mode == "none" || mode == "failNextLoads" ? 1 : 0);
        if (mode == "neverInitialize") {
            EXPECT_EQ(Count(lines, "LoadInterstitial") + Count(lines, "LoadRewarded") + Count(lines, "CreateBanner"), 0);
        }
        if (mode == "failEveryDisplay") {
            EXPECT_EQ(Count(lines, "OnInterstitialDisplayedEvent") + Count(lines, "OnRewardedAdDisplayedEvent"), 0);
            EXPECT_GE(Count(lines, "InterstitialFailedToDisplayEvent"), 3);
        }
        if (mode == "failNextLoads") {
            EXPECT_EQ(Count(lines, "OnInterstitialLoadFailedEvent") + Count(lines, "OnRewardedAdLoadFailedEvent"), 5);
        }
        // The reward finishes the level it was watched on, in the same frame.
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].name == "OnRewardedAdReceivedRewardEvent") {
                bool finishedThere = false;
                for (size_t j = i; j < lines.size() && lines[j].t == lines[i].t; ++j)
                    finishedThere |= lines[j].name == "FinishGameEvent";
                EXPECT_TRUE(finishedThere) << "the reward at " << lines[i].t << " finishes the level";
            }
    }
}

TEST(Ads, BadAdSettingsAndOptionsAreRefusedWithWhatIsWrong) {
    TempFolder folder;
    struct Case {
        const char* json;   // nullptr: the option alone
        std::vector<std::string> options;
        int status;
        std::vector<std::string> mentions;
    };
    const auto file = (folder / "ads.json").string();
    const Case cases[] = {
        {R"({"fillRate": 1.5})", {"--ads", file}, 3, {file, "fillRate"}},
        {R"({"loadSeconds": -1})", {"--ads", file}, 3, {file, "loadSeconds"}},
        {R"({"faults": {"failNextLoads": -2}})", {"--ads", file}, 3, {file, "faults", "failNextLoads"}},
        {R"({"faults": {"closeBeforeTheReward": true}})", {"--ads", file}, 3, {file, "closeBeforeTheReward"}},
        {R"({"fillRate": )", {"--ads", file}, 3, {file}},
        {nullptr, {"--ads", (folder / "none.json").string()}, 2, {"--ads", "none.json"}},
        {nullptr, {"--autoplay-skip", "2"}, 2, {"--autoplay-skip", "--autoplay"}},
        {nullptr, {"--autoplay", "--autoplay-skip", "0"}, 2, {"--autoplay-skip"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json ? c.json : c.options.front());
        if (c.json) folder.Write("ads.json", c.json);
        std::vector<std::string> args = {"--headless", "--seconds", "1", "--content", TAGALONG_CONTENT_DIR, "--prefs",
                                         (folder / "prefs.json").string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ProgramRun run = Tagalong(args);
        EXPECT_EQ(run.status, c.status) << run.err;
        for (const std::string& m : c.mentions) EXPECT_NE(run.err.find(m), std::string::npos) << run.err;
    }
}

}  // namespace
