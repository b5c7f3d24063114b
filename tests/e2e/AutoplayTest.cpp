// The automated player plays the shipped catalogue in the built program, headless, from a fresh save
// through the menu and from the first level to the last in one run, and leaves the same trace for the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace {

constexpr double SECONDS_PER_LEVEL = 40;   // a level takes 20 on average with its finish and the next one's panel

#if defined(TAGALONG_SANITIZED)
// The sanitizer pass plays the whole catalogue once and the same seed again only over its first levels.
constexpr double REPLAYED_SECONDS = 120;
#else
constexpr double REPLAYED_SECONDS = 0;   // all of it
#endif

// A level from a fresh save asks the automated player, which knows every way, for at least this long,
// and the middle level of the catalogue for at least the second.
constexpr double SHORTEST_LEVEL = 5;
constexpr double MEDIAN_LEVEL = 12;

// One level as the trace tells it: who walked through the door between its load and its finish.
struct PlayedLevel {
    int index = -1;
    std::set<std::string> enteredDoor;
    int keysClaimed = 0;
    int startKeys = -1;
    bool finished = false;
    double loadedAt = 0;
    double everyoneInAt = -1;   // game seconds
};

std::vector<PlayedLevel> Levels(const std::string& trace, std::vector<std::string>& problems) {
    std::vector<PlayedLevel> levels;
    for (const std::string& line : Lines(trace)) {
        const nlohmann::json entry = nlohmann::json::parse(line);
        if (entry["kind"] == "log" && entry["level"] != "info") problems.push_back(line);
        if (entry["kind"] != "event" || entry["hub"] != "GameScreenEvents") continue;
        const std::string channel = entry["channel"];
        if (channel == "LevelLoadedEvent") {
            levels.push_back({});
            levels.back().index = entry["payload"]["index"];
            levels.back().startKeys = entry["payload"]["StartKeyCount"];
            levels.back().loadedAt = entry["t"];
        }
        if (levels.empty()) continue;
        if (channel == "AllCharactersEnteredDoor" && levels.back().everyoneInAt < 0) levels.back().everyoneInAt = entry["t"];
        if (channel == "CharacterEnteredDoorEvent") levels.back().enteredDoor.insert(entry["payload"]["name"].get<std::string>());
        if (channel == "KeyClaimedEvent") ++levels.back().keysClaimed;
        if (channel == "FinishedGameEvent") levels.back().finished = true;
    }
    return levels;
}

// The trace's lines from before game second `t`.
std::vector<std::string> LinesBefore(const std::string& trace, double t) {
    std::vector<std::string> before;
    for (const std::string& line : Lines(trace))
        if (nlohmann::json::parse(line)["t"].get<double>() < t) before.push_back(line);
    return before;
}

}  // namespace

TEST(Autoplay, PlaysEveryCatalogueLevelToTheDoorWithEveryBotAndSavesTheProgress) {
    const int count = CatalogueSize();
    ASSERT_GT(count, 0);
    TempFolder folder;
    std::vector<std::string> traces;
    for (int run = 0; run < 2; ++run) {
        const std::string prefs = (folder / ("prefs" + std::to_string(run) + ".json")).string();
        const double runSeconds = run == 1 && REPLAYED_SECONDS > 0 ? REPLAYED_SECONDS : SECONDS_PER_LEVEL * count;
        const ProgramRun played = Tagalong({"--headless", "--autoplay", "--content", TAGALONG_CONTENT_DIR, "--seed", "7", "--seconds",
                                            std::to_string(runSeconds), "--prefs", prefs, "--trace", "-"});
        ASSERT_EQ(played.status, 0) << played.err;
        EXPECT_EQ(played.err, "") << "no warning or error";
        traces.push_back(played.out);
        if (run == 1) break;

        std::vector<std::string> problems;
        const std::vector<PlayedLevel> levels = Levels(played.out, problems);
        EXPECT_TRUE(problems.empty()) << problems.front();
        ASSERT_GE(static_cast<int>(levels.size()), count);
        std::vector<double> seconds;
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE("level " + std::to_string(i + 1));
            const PlayedLevel& level = levels[static_cast<size_t>(i)];
            EXPECT_EQ(level.index, i) << "the catalogue in order";
            EXPECT_TRUE(level.finished);
            EXPECT_EQ(level.keysClaimed, level.startKeys);
            EXPECT_EQ(level.enteredDoor, (std::set<std::string>{"Player", "Pip", "Moss", "Ember"}));
            EXPECT_GE(level.everyoneInAt - level.loadedAt, SHORTEST_LEVEL) << "from its start to everyone through the door";
            seconds.push_back(level.everyoneInAt - level.loadedAt);
        }
        std::sort(seconds.begin(), seconds.end());
        const size_t middle = seconds.size() / 2;
        const double median = seconds.size() % 2 ? seconds[middle] : (seconds[middle - 1] + seconds[middle]) / 2;
        EXPECT_GE(median, MEDIAN_LEVEL) << "the middle level of the catalogue, in game seconds";
        const nlohmann::json saved = nlohmann::json::parse(ReadText(prefs));
        EXPECT_EQ(saved["LastCompletedLevelIndex"], count) << "the last level counts as completed";
        EXPECT_GE(saved["PlayedLevelCount"].get<int>(), count);
    }
    // Up to where the shorter of the two stopped.
    const double common = REPLAYED_SECONDS > 0 ? REPLAYED_SECONDS : SECONDS_PER_LEVEL * count;
    EXPECT_EQ(LinesBefore(traces[0], common), LinesBefore(traces[1], common)) << "the same seed plays the same game";
}

// The catalogue bench's crowd: every level won with ten bots, the player and all ten through the door.
TEST(Autoplay, PlaysEveryCatalogueLevelWithTenBots) {
    const int count = CatalogueSize();
    TempFolder folder;
#if defined(TAGALONG_SANITIZED)
    const double seconds = 300;   // the first levels
#else
    const double seconds = 60.0 * count;
#endif
    const ProgramRun run = Tagalong({"--headless", "--autoplay", "--bots", "10", "--content", TAGALONG_CONTENT_DIR, "--seconds",
                                     std::to_string(seconds), "--prefs", (folder / "prefs.json").string(), "--trace", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> problems;
    const std::vector<PlayedLevel> levels = Levels(run.out, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    const int played = seconds >= 60.0 * count ? count : static_cast<int>(levels.size()) - 1;
    ASSERT_GE(static_cast<int>(levels.size()), played);
    for (int i = 0; i < played; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_EQ(levels[static_cast<size_t>(i)].index, i) << "the catalogue in order: none left unfinished";
        EXPECT_TRUE(levels[static_cast<size_t>(i)].finished);
    }
}

// A designer's crowd: the theme's bots in turn, as many as asked, all through the door.
TEST(Autoplay, TheBotsOptionBringsThatManyBotsThroughTheDoor) {
    TempFolder folder;
    const ProgramRun run = Tagalong({"--headless", "--autoplay", "--level", "1", "--bots", "7", "--seconds", "30", "--content",
                                     TAGALONG_CONTENT_DIR, "--prefs", (folder / "prefs.json").string(), "--trace", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> problems;
    const std::vector<PlayedLevel> levels = Levels(run.out, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_FALSE(levels.empty());
    EXPECT_TRUE(levels.front().finished);
    EXPECT_GE(levels.front().everyoneInAt, 0);
    size_t entered = 0;
    for (const std::string& line : Lines(run.out)) {
        if (line.find("\"AllCharactersEnteredDoor\"") != std::string::npos) break;
        entered += line.find("\"CharacterEnteredDoorEvent\"") != std::string::npos;
    }
    EXPECT_EQ(entered, 8u) << "the player and seven bots, in the first level";
    EXPECT_EQ(levels.front().enteredDoor, (std::set<std::string>{"Player", "Pip", "Moss", "Ember"}));
}
