// A designer's draft played on its own with --map: outside the catalogue, past broken drafts, and
// reloaded in a running window each time it is saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string Quoted(const std::string& s) {
    std::string out;
    AppendQuoted(out, s);
    return out;
}

// The first level of the shipped catalogue changed by `edit`, as a draft in levels/drafts/.
std::string FirstLevelWith(const std::function<void(json&)>& edit) {
    json map = json::parse(ReadText(fs::path(TAGALONG_CONTENT_DIR) / "levels/level-01.tmj"));
    for (json& tileset : map["tilesets"]) tileset["source"] = "../tiles.tsj";
    edit(map);
    return map.dump(1);
}

json& Objects(json& map) {
    for (json& layer : map["layers"])
        if (layer["type"] == "objectgroup") return layer["objects"];
    throw std::runtime_error("level-01.tmj has no object layer");
}

// A second key one tile right of the first.
void AddKey(json& map) {
    json& objects = Objects(map);
    for (const json& o : json(objects))
        if (o["type"] == "Key") {
            json key = o;
            key["id"] = map["nextobjectid"];
            key["name"] = "Key2";
            key["x"] = o["x"].get<double>() + 16;
            map["nextobjectid"] = map["nextobjectid"].get<int>() + 1;
            objects.push_back(key);
            return;
        }
}

void MisspellKey(json& map) {
    for (json& o : Objects(map))
        if (o["type"] == "Key") o["type"] = "Kee";
}

class MapRun : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(TAGALONG_CONTENT_DIR, Content(), fs::copy_options::recursive);
        _folder.Write("content/levels/drafts/new.tmj", FirstLevelWith([](json& map) {
                          AddKey(map);
                          map["properties"] = json::array({{{"name", "Name"}, {"type", "string"}, {"value", "Draft"}}});
                      }));
        // A draft of the catalogue half made: it does not load.
        _folder.Write("content/levels/level-05.tmj", "{\"type\": \"map\",");
    }
    fs::path Content() const { return _folder / "content"; }
    ProgramRun Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--content", Content().string()});
        return Tagalong(args);
    }
    TempFolder _folder;
};

std::vector<json> Events(const std::string& trace, const std::string& channel) {
    std::vector<json> found;
    for (const std::string& line : Lines(trace)) {
        json entry = json::parse(line);
        if (entry["kind"] == "event" && entry["channel"] == channel) found.push_back(entry["payload"]);
    }
    return found;
}

// The automated player wins a draft no catalogue names, while a level of the catalogue is broken;
// the draft's two keys are its own and the player's progress file is never written.
TEST_F(MapRun, PlaysADraftOutsideTheCataloguePastABrokenLevel) {
    const ProgramRun run = Run({"--headless", "--map", "levels/drafts/new.tmj", "--autoplay", "--seconds", "40", "--trace", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<json> loaded = Events(run.out, "LevelLoadedEvent");
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(loaded[0], json({{"StartKeyCount", 2}, {"index", 0}}));
    EXPECT_FALSE(Events(run.out, "AllCharactersEnteredDoor").empty());
    EXPECT_EQ(run.out.find("\"call\":\"ShowBanner\""), std::string::npos) << "a draft's run shows no banner";
    // A path from the working folder names the same map.
    const ProgramRun byPath = Run({"--headless", "--map", (Content() / "levels/drafts/new.tmj").string(), "--seconds", "2"});
    EXPECT_EQ(byPath.status, 0) << byPath.err;
}

// The map stands for the whole catalogue while it plays: a save would drop every other level's
// progress. A preference file named with --prefs gives its settings and is left as it was.
TEST_F(MapRun, APreferenceFileNamedForADraftIsReadButNeverWritten) {
    const std::string saved = R"({"LastPlayedLevelIndex":7,"LastCompletedLevelIndex":7,"PlayedLevelCount":9,)"
                              R"("LevelProgress":"{\"levels/level-02.tmj\":{\"done\":true,\"best\":6.5}}","Theme":1})";
    const fs::path prefs = _folder.Write("player/prefs.json", saved);
    const ProgramRun run = Run({"--headless", "--map", "levels/drafts/new.tmj", "--autoplay", "--seconds", "40", "--trace", "-",
                                "--prefs", prefs.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(Events(run.out, "AllCharactersEnteredDoor").empty());
    EXPECT_EQ(ReadText(prefs), saved);
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(prefs.parent_path()), {}), std::vector<fs::path>{prefs})
        << "no ghost or analytics file beside it";
    EXPECT_EQ(run.out.find("\"call\":\"ShowBanner\""), std::string::npos) << "a draft's run shows no banner";
    const std::vector<json> themes = Events(run.out, "SwitchThemeEvent");
    ASSERT_FALSE(themes.empty());
    EXPECT_EQ(themes[0], json({{"value", 1}})) << "the file's look is the draft's";
}

// A level of the catalogue that does not load stops only the runs that need it.
TEST_F(MapRun, ABrokenLevelStopsOnlyTheRunsThatPlayIt) {
    const std::string problem = "levels/level-05.tmj: is not valid JSON";
    const std::string prefs = (_folder / "prefs.json").string();
    const ProgramRun first = Run({"--headless", "--level", "1", "--seconds", "2", "--prefs", prefs});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err.rfind("[warning] level 5 cannot be played: " + problem, 0), 0u) << first.err;
    const ProgramRun fifth = Run({"--headless", "--level", "5", "--seconds", "2", "--prefs", prefs});
    EXPECT_EQ(fifth.status, 3);
    EXPECT_NE(fifth.err.find("field 'Levels[4]': " + problem), std::string::npos) << fifth.err;
    const ProgramRun whole = Run({"--headless", "--seconds", "2", "--prefs", prefs});
    EXPECT_EQ(whole.status, 3);
    EXPECT_NE(whole.err.find(problem), std::string::npos) << whole.err;
}

TEST_F(MapRun, WhatCannotBePlayedIsSaidInOneLine) {
    _folder.Write("outside.tmj", ReadText(Content() / "levels/drafts/new.tmj"));
    _folder.Write("content/levels/drafts/misspelt.tmj", FirstLevelWith(MisspellKey));
    const std::string content = Content().string();
    const struct {
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {{"--map", "levels/drafts/none.tmj"}, 2,
         "tagalong: option '--map' names 'levels/drafts/none.tmj', which is no file of the content folder '" + content + "'\n"},
        {{"--map", (_folder / "outside.tmj").string()}, 2,
         "tagalong: option '--map' names '" + (_folder / "outside.tmj").string() + "', which is outside the content folder '" +
             content + "'\n"},
        {{"--map", "../outside.tmj"}, 2,
         "tagalong: option '--map' names '../outside.tmj', which steps up with '..'; content names files inside the content "
         "folder, from its top\n"},
        {{"--map", "levels/tiles.tsj"}, 2, "tagalong: option '--map' names 'levels/tiles.tsj', which is a Tiled tileset, not a map\n"},
        {{"--map", "levels/drafts/new.tmj", "--level", "2"}, 2,
         "tagalong: option '--map' plays one map on its own; '--level' picks one of the catalogue\n"},
        {{"--map", "levels/drafts/misspelt.tmj"}, 3,
         "tagalong: levels/drafts/misspelt.tmj: object 'Key1' (id 2, x 648, y 136): field 'type': unknown object type 'Kee': there is no "
         "templates/objects/Kee.json; did you mean 'Key'?\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1]);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--headless", "--seconds", "1"});
        const ProgramRun run = Run(args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.message);
    }
}

// A key placed in the sky of the first level: nobody reaches it, so nobody gets through the door.
void AddKeyInTheSky(json& map) {
    AddKey(map);
    Objects(map).back()["name"] = "SkyKey";
    Objects(map).back()["y"] = 24;
}

// The automated player plays each level named (each in a run of its own when there are several)
// and names what it could not reach, where Tiled shows it.
TEST_F(MapRun, ACheckThatPlaysNamesEachKeyAndDoorTheAutomatedPlayerCouldNotReach) {
    _folder.Write("content/levels/drafts/sky.tmj", FirstLevelWith(AddKeyInTheSky));
    const std::vector<std::string> unreached = {
        "levels/drafts/sky.tmj: object 'SkyKey' (id 4, x 664, y 24): the automated player did not reach this key in 30 s",
        "levels/drafts/sky.tmj: object 'Door' (id 3, x 952, y 144): the automated player did not get everyone through this door in 30 s"};
    const ProgramRun one = Run({"--check-content", "levels/drafts/sky.tmj", "--play", "--seconds", "30"});
    EXPECT_EQ(one.status, 3) << one.err;
    EXPECT_EQ(Lines(one.out), (std::vector<std::string>{"content: 1 files checked, no problems", unreached[0], unreached[1]}));

    const ProgramRun two = Run({"--check-content", "levels/drafts/new.tmj", "levels/drafts/sky.tmj", "--play", "--seconds", "30"});
    EXPECT_EQ(two.status, 3) << two.err;
    EXPECT_EQ(Lines(two.out), (std::vector<std::string>{"content: 2 files checked, no problems", unreached[0], unreached[1]}));

    const ProgramRun won = Run({"--check-content", "levels/drafts/new.tmj", "levels/level-01.tmj", "--play"});
    EXPECT_EQ(won.status, 0) << won.err;
    EXPECT_EQ(Lines(won.out),
              (std::vector<std::string>{"content: 2 files checked, no problems", "play: 2 levels won by the automated player"}));
}

// In a window, each save of the map or of a template it places plays the level again within a
// second or two; a save that does not load keeps the old level and says why, until the next good one.
TEST_F(MapRun, AWindowReloadsTheMapWhenItIsSaved) {
    const fs::path map = Content() / "levels/drafts/new.tmj";
    const fs::path oneKey = _folder.Write("saves/one-key.tmj", FirstLevelWith([](json&) {}));
    const fs::path misspelt = _folder.Write("saves/misspelt.tmj", FirstLevelWith(MisspellKey));
    const fs::path keyTemplate = Content() / "templates/objects/Key.json";
    const fs::path keySaved = _folder.Write("saves/Key.json", ReadText(keyTemplate) + "\n");
    const fs::path trace = _folder / "window.trace";
    const std::string game = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                             Quoted(TAGALONG_BINARY) + " --content " + Quoted(Content().string()) + " --map levels/drafts/new.tmj" +
                             " --seconds 120 --trace " + Quoted(trace.string());
    // Each step waits for the trace to show the one before, so a slow machine only takes longer. A
    // save replaces the file whole, as Tiled does.
    const std::string session =
        game + " & game=$!\n"
        "save() { cp \"$1\" \"$2.saving\" && mv \"$2.saving\" \"$2\"; }\n"
        "traced() { for i in $(seq 400); do n=$(grep -c \"$1\" " + Quoted(trace.string()) +
        " 2>/dev/null); [ \"${n:-0}\" -ge \"$2\" ] && return 0; sleep 0.05; done; echo \"no $2 of $1\"; kill -TERM $game; exit 1; }\n"
        "traced LevelLoadedEvent 1\n"
        "save " + Quoted(oneKey.string()) + " " + Quoted(map.string()) + "\n"
        "traced LevelLoadedEvent 2\n"
        "save " + Quoted(keySaved.string()) + " " + Quoted(keyTemplate.string()) + "\n"
        "traced LevelLoadedEvent 3\n"
        "save " + Quoted(misspelt.string()) + " " + Quoted(map.string()) + "\n"
        "traced 'was not reloaded' 1\n"
        "save " + Quoted(oneKey.string()) + " " + Quoted(map.string()) + "\n"
        "traced LevelLoadedEvent 4\n"
        "kill -TERM $game; wait $game\n";
    const ProgramRun run = RunShell("", "sh", {_folder.Write("session.sh", session).string()});
    ASSERT_EQ(run.status, 0) << run.out << run.err;

    std::vector<int> keys;
    std::vector<std::string> logs;
    for (const std::string& line : Lines(ReadText(trace))) {
        const json entry = json::parse(line);
        if (entry["kind"] == "event" && entry["channel"] == "LevelLoadedEvent") keys.push_back(entry["payload"]["StartKeyCount"]);
        if (entry["kind"] == "log" && entry["level"] != "info") logs.push_back(entry["message"]);
    }
    EXPECT_EQ(keys, (std::vector<int>{2, 1, 1, 1}));
    EXPECT_EQ(logs, (std::vector<std::string>{
                        "the map was not reloaded: levels/drafts/new.tmj: object 'Key1' (id 2, x 648, y 136): field 'type': unknown object type "
                        "'Kee': there is no templates/objects/Kee.json; did you mean 'Key'?"}));
}

}  // namespace
