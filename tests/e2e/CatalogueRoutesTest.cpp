// Catalogue levels played in the built program from their input scripts (tools/levels/routes),
// through the same input path as a keyboard: the player and every bot go through the door.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace {

struct Route {
    int level;
    const char* script;
    const char* seconds;   // enough to finish (after the 1.5 s pre-level panel), short of the next level's end
};

std::string RoutePath(const char* script) { return std::string(TAGALONG_SOURCE_DIR) + "/../tools/levels/routes/" + script; }

TEST(CatalogueRoutes, EachScriptedRouteBringsEveryoneThroughTheDoor) {
    const std::vector<Route> routes = {
        {1, "01.jsonl", "9.5"},   {2, "02.jsonl", "9.5"},   {3, "03.jsonl", "10.5"},   {4, "04.jsonl", "9.5"},
        {5, "05.jsonl", "12.5"},  {6, "06.jsonl", "9.5"},   {7, "07.jsonl", "12.5"},  {8, "08.jsonl", "15.5"},
        {9, "09.jsonl", "13.5"},  {10, "10.jsonl", "23.5"},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE("level " + std::to_string(route.level));
        TempFolder folder;
        const ProgramRun run = Tagalong({"--headless", "--level", std::to_string(route.level), "--inputs", RoutePath(route.script),
                                         "--seconds", route.seconds, "--content", TAGALONG_CONTENT_DIR, "--prefs", (folder / "prefs.json").string(), "--trace", "-"});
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
        EXPECT_EQ(entered, 4);   // the player and three bots
        EXPECT_EQ(allIn, 1);
    }
}

}  // namespace
