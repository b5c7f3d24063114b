// The finished app from the first frame, headless: the start screen's loading, the menu, the automated
// player's tap on single play, and every level of the catalogue with the pre-level and finish panels
// timed as a player sees them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace {

// Waits run on the 0.02 s physics steps and show in the trace at the frame (1/60 s) after: a wait
// may read up to one step and one frame off.
constexpr double STEP_AND_FRAME = 0.02 + 1.0 / 60 + 1e-6;

struct Moment {
    double t;
    std::string what;   // "enter Menu", "StartGameEvent", ...
};

// Screen changes and the game screen's channels, in trace order; and every line that is not info.
std::vector<Moment> Timeline(const std::string& trace, std::vector<std::string>& problems) {
    std::vector<Moment> moments;
    for (const std::string& line : Lines(trace)) {
        const nlohmann::json entry = nlohmann::json::parse(line);
        const double t = entry["t"];
        if (entry["kind"] == "log" && entry["level"] != "info") problems.push_back(line);
        if (entry["kind"] == "screen") {
            const bool enter = entry.contains("enter");
            moments.push_back({t, std::string(enter ? "enter " : "exit ") + entry[enter ? "enter" : "exit"].get<std::string>()});
        }
        if (entry["kind"] == "ads-callback" && (entry["callback"] == "OnInterstitialDisplayedEvent" ||
                                                entry["callback"] == "OnInterstitialHiddenEvent"))
            moments.push_back({t, entry["callback"].get<std::string>()});
        if (entry["kind"] != "event") continue;
        const std::string channel = entry["channel"];
        if (channel == "AppLoadingEndedEvent" || channel == "StartGameEvent" || channel == "FinishedGameEvent" ||
            channel == "ResetGameEvent" || channel == "StartNextLevelEvent" || channel == "LevelLoadedEvent")
            moments.push_back({t, channel});
    }
    return moments;
}

const Moment* Find(const std::vector<Moment>& moments, const std::string& what, size_t from = 0) {
    for (size_t i = from; i < moments.size(); ++i)
        if (moments[i].what == what) return &moments[i];
    return nullptr;
}

}  // namespace

TEST(AppFlow, AFreshSavePlaysFromTheLoadingScreenThroughTheMenuAndTheWholeCatalogue) {
    TempFolder folder;
    const ProgramRun run = Tagalong({"--headless", "--autoplay", "--seconds", "900", "--seed", "7", "--content", TAGALONG_CONTENT_DIR,
                                     "--prefs", (folder / "prefs.json").string(), "--trace", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "") << "no warning or error";
    std::vector<std::string> problems;
    const std::vector<Moment> moments = Timeline(run.out, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_GE(moments.size(), 4u);

    // The start screen first and alone; the menu when the loading has run for 2 s.
    EXPECT_EQ(moments[0].what, "enter AppStart");
    EXPECT_NEAR(moments[0].t, 0, 0.02);
    const Moment* loaded = Find(moments, "AppLoadingEndedEvent");
    ASSERT_NE(loaded, nullptr);
    EXPECT_NEAR(loaded->t, 2.0, 1.0 / 60);
    EXPECT_EQ(loaded[1].what, "enter Menu");
    EXPECT_EQ(loaded[2].what, "exit AppStart");

    // The tap on single play opens the game screen; its pre-level panel waits 1.5 s.
    const Moment* game = Find(moments, "enter Game");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game[1].what, "exit Menu");
    const Moment* start = Find(moments, "StartGameEvent");
    ASSERT_NE(start, nullptr);
    EXPECT_NEAR(start->t - game->t, 1.5, STEP_AND_FRAME);

    // Every level: the finish animation 3 s, then the next level's pre-level panel 1.5 s, which an
    // interstitial asked for at the end of the finish holds while it is on screen. The hold begins
    // after the steps of the frame it is displayed in and ends before those of the frame it is
    // closed in, so it may read up to a step and two frames off.
    int finished = 0, interstitials = 0;
    for (size_t i = 0; i < moments.size(); ++i) {
        if (moments[i].what != "FinishedGameEvent") continue;
        SCOPED_TRACE("finish " + std::to_string(finished + 1) + " at " + std::to_string(moments[i].t));
        const Moment* reset = Find(moments, "ResetGameEvent", i);
        const Moment* next = Find(moments, "StartNextLevelEvent", i);
        if (!reset || !next) break;   // the run ended inside the last finish
        EXPECT_NEAR(reset->t - moments[i].t, 3.0, STEP_AND_FRAME);
        const Moment* shown = Find(moments, "OnInterstitialDisplayedEvent", i);
        const Moment* hidden = Find(moments, "OnInterstitialHiddenEvent", i);
        const double held = shown && hidden && shown->t < next->t ? hidden->t - shown->t : 0;
        EXPECT_NEAR(next->t - reset->t, 1.5 + held, held > 0 ? STEP_AND_FRAME + 1.0 / 60 : STEP_AND_FRAME);
        if (held > 0) ++interstitials;
        ++finished;
    }
    const int catalogue = CatalogueSize();
    EXPECT_GE(finished, catalogue) << "every level of the catalogue is finished";
    EXPECT_GT(interstitials, 0) << "end-of-level interstitials come between some levels";
    const nlohmann::json saved = nlohmann::json::parse(ReadText(folder / "prefs.json"));
    EXPECT_GE(saved["LastCompletedLevelIndex"].get<int>(), catalogue);
}
