// Catalogue levels played in the built program from their input scripts (tools/levels/routes/NN.jsonl,
// level NN of the catalogue), through the same input path as a keyboard: the player and every bot go
// through the door. A level whose bots must climb on their own before it can be won may have none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace {

#if defined(TAGALONG_SANITIZED)
constexpr size_t EVERY = 3;   // the sanitizer pass plays every third route
#else
constexpr size_t EVERY = 1;
#endif

std::vector<std::filesystem::path> Routes() {
    std::vector<std::filesystem::path> all, routes;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TAGALONG_SOURCE_DIR) / ".." / "tools" / "levels" / "routes"))
        if (entry.path().extension() == ".jsonl") all.push_back(entry.path());
    std::sort(all.begin(), all.end());
    for (size_t i = 0; i < all.size(); i += EVERY) routes.push_back(all[i]);
    return routes;
}

// The script's last line, and a little more for the bots still walking in; the next level's
// finish, after 3 s of the finish and 1.5 s of its panel, lies further off than that.
double SecondsFor(const std::string& script) {
    double last = 0;
    for (const std::string& line : Lines(script)) last = std::max(last, nlohmann::json::parse(line)["t"].get<double>());
    return last + 4;
}

TEST(CatalogueRoutes, EachRouteBringsEveryoneThroughItsLevelsDoor) {
    const std::vector<std::filesystem::path> routes = Routes();
    ASSERT_FALSE(routes.empty());
    for (const std::filesystem::path& route : routes) {
        SCOPED_TRACE(route.filename().string());
        const int level = std::stoi(route.stem().string());
        ASSERT_GE(level, 1);
        ASSERT_LE(level, CatalogueSize()) << "a route for a level the catalogue does not have";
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
