// Plays a small level in the built program, through the same input path as a keyboard, and reads
// the trace and the saved progress it leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace {

// The shipped content with a catalogue of one level: a floor, the spawn point, one key on the way
// and the door further right, so that holding "right" claims the key and walks into the open door.
class PlayThrough : public ::testing::Test {
protected:
    PlayThrough() {
        std::filesystem::copy(TAGALONG_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
        folder.Write("content/levels/corridor.json", R"({
  "name": "Corridor", "components": [{"type": "LevelDef", "BlockY": true}],
  "children": [
    {"name": "SpawnPoint", "position": [7.5, 2.5]},
    {"template": "templates/objects/Key.json", "name": "Key1", "position": [11.5, 2.5]},
    {"template": "templates/objects/Door.json", "name": "Door", "position": [18.5, 2]},
    {"name": "Ground", "layer": "Ground", "components": [
      {"type": "TileMap", "tiles": {"g": "art/tiles_default.json#GroundTopTile"},
       "rows": ["g......................g", "g......................g", "gggggggggggggggggggggggg", "gggggggggggggggggggggggg"]},
      {"type": "TileGround"}]}]})");
        folder.Write("content/templates/managers/LevelsManager.json", R"({"name": "LevelsManager", "components": [
  {"type": "DontDestroyOnLoad"},
  {"type": "LevelsManager", "Levels": ["levels/corridor.json"], "LevelsSettingsDef": "settings/LevelsSettingsDef.json"}]})");
        // From the menu: single play once the loading is over, then right once the pre-level panel has gone.
        folder.Write("right.jsonl", "{\"t\":2.5,\"tap\":\"PlaySingleButton\"}\n{\"t\":4.1,\"press\":\"right\"}\n");
    }

    // The trace's event lines as "Channel" or "Channel name" for door entries.
    std::vector<std::string> Events(const std::string& trace) const {
        std::vector<std::string> events;
        for (const std::string& line : Lines(trace)) {
            const nlohmann::json entry = nlohmann::json::parse(line);
            if (entry["kind"] != "event" || entry["hub"] != "GameScreenEvents") continue;
            std::string event = entry["channel"];
            if (event == "CharacterEnteredDoorEvent") event += " " + entry["payload"]["name"].get<std::string>();
            if (event == "LoadLevelEvent") event += " " + entry["payload"]["value"].dump();
            events.push_back(event);
        }
        return events;
    }

    TempFolder folder;
    std::filesystem::path content = folder / "content";
};

}  // namespace

TEST_F(PlayThrough, TheScriptedPlayerClaimsTheKeyTheBotsFollowItThroughTheDoorAndTheNextLevelWraps) {
    const std::string prefs = (folder / "prefs.json").string();
    const ProgramRun run = Tagalong({"--headless", "--seconds", "11.5", "--content", content.string(), "--prefs", prefs,
                                     "--inputs", (folder / "right.jsonl").string(), "--trace", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "") << "no warning or error";
    const std::vector<std::string> events = Events(run.out);
    // StartedGameEvent shows because the game screen listens to it.
    const std::vector<std::string> expected = {
        "StartGameEvent", "StartedGameEvent", "LoadLevelEvent 0", "LevelLoadedEvent", "KeyClaimedEvent", "AllKeysClaimedEvent",
        "CharacterEnteredDoorEvent Player", "CharacterEnteredDoorEvent Pip", "CharacterEnteredDoorEvent Moss",
        "CharacterEnteredDoorEvent Ember", "AllCharactersEnteredDoor", "FinishGameEvent", "LevelFinishSavedEvent",
        "FinishedGameEvent",
        "ResetGameEvent", "StartNextLevelEvent", "StartedGameEvent", "LoadLevelEvent 0", "LevelLoadedEvent"};
    // The last bot may be reported on more than one step before it is gone.
    std::vector<std::string> once;
    for (const std::string& e : events)
        if (once.empty() || once.back() != e || e.rfind("CharacterEnteredDoorEvent", 0) != 0) once.push_back(e);
    ASSERT_GE(once.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(once.begin(), once.begin() + static_cast<long>(expected.size())), expected)
        << "then the level is played again";

    const nlohmann::json saved = nlohmann::json::parse(ReadText(folder / "prefs.json"));
    EXPECT_EQ(saved["LastCompletedLevelIndex"], 1);
    EXPECT_EQ(saved["PlayedLevelCount"], 1);
    EXPECT_EQ(saved["LastPlayedLevelIndex"], 0) << "wrapped to the first level after the last";
    // The time to the door, saved as the level's best and told as a new best once it is saved.
    nlohmann::json finish;
    for (const std::string& line : Lines(run.out))
        if (const nlohmann::json entry = nlohmann::json::parse(line); entry.value("channel", "") == "LevelFinishSavedEvent")
            finish = entry["payload"];
    ASSERT_TRUE(finish.is_object()) << "no LevelFinishSavedEvent in the trace";
    EXPECT_EQ(finish["file"], "levels/corridor.json");
    EXPECT_TRUE(finish["newBest"].get<bool>());
    EXPECT_GT(finish["seconds"].get<double>(), 1.0);
    EXPECT_LT(finish["seconds"].get<double>(), 7.0);
    EXPECT_EQ(nlohmann::json::parse(saved["LevelProgress"].get<std::string>()),
              nlohmann::json({{"levels/corridor.json", {{"done", true}, {"best", finish["seconds"]}}}}));
}

TEST_F(PlayThrough, LevelPicksTheStartLevelAndRefusesOnePastTheCatalogue) {
    struct Case {
        std::string level;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"2", 2, "tagalong: option '--level' asks for level 2, but the catalogue has 1 level\n"},
        {"0", 2, "tagalong: option '--level' expects a level number from 1 to 10000, not '0'\n"},
        {"x", 2, "tagalong: option '--level' expects a level number from 1 to 10000, not 'x'\n"},
        {"1", 0, ""},
    };
    for (const Case& c : cases) {
        const ProgramRun run = Tagalong({"--headless", "--seconds", "0.1", "--content", content.string(), "--prefs",
                                         (folder / "prefs.json").string(), "--level", c.level});
        EXPECT_EQ(run.status, c.status) << c.level;
        EXPECT_EQ(run.err, c.message) << c.level;
    }
}
