// Catalogue levels played in the built program from their input scripts (tools/levels/routes),
// through the same input path as a keyboard: the player and every bot go through the door.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace {

std::filesystem::path RoutePath(int level) {
    const std::string number = (level < 10 ? "0" : "") + std::to_string(level);
    return std::filesystem::path(TAGALONG_SOURCE_DIR) / ".." / "tools" / "levels" / "routes" / (number + ".jsonl");
}

// The script's last line, and a little more for the bots still walking in; the next level's
// finish, after 3 s of the finish and 1.5 s of its panel, lies further off than that.
double SecondsFor(const std::string& script) {
    double last = 0;
    for (const std::string& line : Lines(script)) last = std::max(last, nlohmann::json::parse(line)["t"].get<double>());
    return last + 4;
}

TEST(CatalogueRoutes, EveryLevelHasARouteThatBringsEveryoneThroughTheDoor) {
    const int count = CatalogueSize();
    ASSERT_GT(count, 0);
    for (int level = 1; level <= count; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::filesystem::path route = RoutePath(level);
        ASSERT_TRUE(std::filesystem::is_regular_file(route)) << route << ": tools/levels/record_route.py makes it";
        TempFolder folder;
        const ProgramRun run = Tagalong({"--headless", "--level", std::to_string(level), "--inputs", route.string(), "--seconds",
                                         std::to_string(SecondsFor(ReadText(route))), "--content", TAGALONG_CONTENT_DIR, "--prefs",
                                         (folder / "prefs.json").string(), "--trace", "-"});
        ASSERT_EQ(run.status, 0) << run.err;
        int entered = 0, allIn = 0;
        for (const std::string& line : Lines(run.out)) {
            const nlohmann::json entry = nlohmann::json::parse(line);
            if (entry["kind"] == "log") {
                EXPECT_EQ(entry["level"], "info") << line;
            }
            if (entry["kind"] != "event") continue;
            entered += entry["channel"] == "CharacterEnteredDoorEvent";
            allIn += entry["channel"] == "AllCharactersEnteredDoor";
        }
        EXPECT_EQ(entered, 4) << "the player and three bots";
        EXPECT_EQ(allIn, 1);
    }
}

}  // namespace
