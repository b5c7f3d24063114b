#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace {

using nlohmann::json;

// A playable 4x3 map on the game's shared tileset: ground along the bottom, the spawn point, a
// key and the door standing on it.
json GoodMap() {
    // Positions are in pixels, with y growing downwards. With 16-pixel tiles, x 8 and y 24 is the
    // middle of column 0, row 1, and the door's y of 32 is the top edge of the ground row.
    auto point = [](int id, const char* name, const char* type, double x, double y) {
        return json{{"id", id}, {"name", name}, {"type", type}, {"point", true}, {"x", x}, {"y", y},
                    {"width", 0}, {"height", 0}, {"rotation", 0}, {"visible", true}};
    };
    // Cells run row by row, so the last four of the twelve numbers are row 2, the ground. The
    // explicit json::array matters: a bare brace list whose elements are all pairs starting with a
    // string would become an object.
    return {{"type", "map"}, {"orientation", "orthogonal"}, {"infinite", false}, {"width", 4}, {"height", 3},
            {"tilewidth", 16}, {"tileheight", 16},
            {"tilesets", json::array({{{"firstgid", 1}, {"source", "tiles.tsj"}}})},
            {"layers", json::array({{{"name", "Ground"}, {"type", "tilelayer"}, {"width", 4}, {"height", 3},
                                     {"data", {0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 3, 3}}},
                                    {{"name", "Objects"}, {"type", "objectgroup"},
                                     {"objects", json::array({point(1, "Start", "SpawnPoint", 8, 24),
                                                              point(2, "Key1", "Key", 32, 24),
                                                              point(3, "Exit", "Door", 56, 32)})}}})}};
}

// Returns a reference into the map, so assigning through it edits the map itself. The index is the
// position in the list, not the object's id: 0 is the spawn point, 1 the key, 2 the door. It
// relies on the object layer coming second.
json& Object(json& map, int index) { return map["layers"][1]["objects"][index]; }

// One row of the table: a label for failure output, the edit that spoils a sound map in place, and
// the exact line expected, without its newline.
struct BrokenMap {
    const char* name;
    std::function<void(json&)> breakIt;
    std::string message;
};

class BrokenMaps : public ::testing::Test {
protected:
    // The fixture is built anew for each test, so a level overwritten by one test can't reach
    // another or the source content. The copy must be recursive, or the subfolders would be
    // missing.
    void SetUp() override {
        std::filesystem::copy(TAGALONG_CONTENT_DIR, _content.Path(), std::filesystem::copy_options::recursive);
    }
    // Every call writes the same path, so the expected messages can share one file name.
    ProgramRun Check(const json& map) {
        _content.Write("levels/broken.tmj", map.dump());
        return Tagalong({"--content", _content.Path().string(), "--check-content", "levels/broken.tmj"});
    }
    TempFolder _content;
};

// The baseline for the table below: if the unedited map had a problem of its own, a broken case
// could fail for the wrong reason.
TEST_F(BrokenMaps, TheGoodMapPasses) {
    const ProgramRun run = Check(GoodMap());
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "content: 1 files checked, no problems\n");
}

TEST_F(BrokenMaps, EachGivesOneLineNamingFileWhereAndFieldAndExit3) {
    const std::string f = "levels/broken.tmj: ";
    const BrokenMap cases[] = {
        {"infinite", [](json& m) { m["infinite"] = true; },
         f + "map: field 'infinite': the map is infinite; levels are finite maps (Map > Map Properties > Infinite off)"},
        {"infinite as a number", [](json& m) { m["infinite"] = 136; }, f + "map: field 'infinite': expected true or false"},
        {"visible as text", [](json& m) { Object(m, 1)["visible"] = "yes"; }, f + "object 'Key1' (id 2, x 32, y 24): field 'visible': expected true or false"},
        {"property type as a number",
         [](json& m) { Object(m, 1)["properties"] = json::array({{{"name", "Speed"}, {"type", 7}, {"value", 2}}}); },
         f + "object 'Key1' (id 2, x 32, y 24): field 'properties': expected a list of {\"name\", \"type\", \"value\"}"},
        {"isometric", [](json& m) { m["orientation"] = "isometric"; },
         f + "map: field 'orientation': the map is 'isometric'; levels are orthogonal (Map > Map Properties > Orientation)"},
        {"tiles not square", [](json& m) { m["tileheight"] = 8; },
         f + "map: field 'tilewidth': tiles are 16x8 pixels; a level's tiles are square, one tile a game unit "
             "(Map > Map Properties > Tile Width and Tile Height)"},
        {"tileset of another tile size", [](json& m) { m["tilewidth"] = 32; m["tileheight"] = 32; },
         f + "layer 'Ground': column 0, row 2: field 'data': the tiles of 'levels/tiles.tsj' are 16x16 pixels, the map's 32x32: "
             "paint a level's tiles with a tileset of its tile size"},
        {"encoding", [](json& m) { m["layers"][0]["encoding"] = "xml"; },
         f + "layer 'Ground': field 'encoding': unknown encoding 'xml' (csv, base64 or none)"},
        {"compression", [](json& m) { m["layers"][0]["encoding"] = "base64"; m["layers"][0]["compression"] = "lz4"; m["layers"][0]["data"] = "AAAA"; },
         f + "layer 'Ground': field 'compression': unknown compression 'lz4' (zlib, gzip, zstd or none)"},
        {"object type", [](json& m) { Object(m, 1)["type"] = "Dragon"; },
         f + "object 'Key1' (id 2, x 32, y 24): field 'type': unknown object type 'Dragon': there is no templates/objects/Dragon.json"},
        {"type leaving the folder", [](json& m) { Object(m, 1)["type"] = "../characters/player"; },
         f + "object 'Key1' (id 2, x 32, y 24): field 'type': unknown object type '../characters/player': there is no templates/objects/../characters/player.json"},
        {"no spawn point", [](json& m) { m["layers"][1]["objects"].erase(0); },
         f + "map: field 'objects': the map has no spawn point: an object of type \"SpawnPoint\""},
        {"no door", [](json& m) { m["layers"][1]["objects"].erase(2); },
         f + "map: field 'objects': the map has no door: an object of type \"Door\""},
        {"key outside", [](json& m) { Object(m, 1)["x"] = 80; }, f + "object 'Key1' (id 2, x 80, y 24): field 'x': the object lies outside the map"},
        {"door outside", [](json& m) { Object(m, 2)["y"] = 60; }, f + "object 'Exit' (id 3, x 56, y 60): field 'y': the object lies outside the map"},
        {"door left of the map", [](json& m) { Object(m, 2)["x"] = -20; }, f + "object 'Exit' (id 3, x -20, y 32): field 'x': the object lies outside the map"},
        {"hidden door", [](json& m) { Object(m, 2)["visible"] = false; },
         f + "object 'Exit' (id 3, x 56, y 32): field 'visible': the map's door is hidden, so no one could walk in; show it in Tiled or add a visible door"},
        {"action names a missing object",
         [](json& m) { Object(m, 1)["properties"] = json::array({{{"name", "actionList"}, {"type", "string"}, {"value", R"([{"target": "Gate", "operation": "Destroy"}])"}}}); },
         f + "object 'Key1' (id 2, x 32, y 24): field 'actionList': action 0 names the object 'Gate', which the map does not have"},
        {"property no component has", [](json& m) { Object(m, 1)["properties"] = json::array({{{"name", "Speed"}, {"type", "float"}, {"value", 2}}}); },
         f + "object 'Key1' (id 2, x 32, y 24): field 'Speed': no component of 'templates/objects/Key.json' has this field"},
        {"tile id past every tileset", [](json& m) { m["layers"][0]["data"][5] = 26; },
         f + "layer 'Ground': field 'data': the tile id 26 at column 1, row 1 is past every tileset"},
        {"flipped tile id past every tileset", [](json& m) { m["layers"][0]["data"][5] = 0x80000000u + 40; },
         f + "layer 'Ground': field 'data': the tile id 40 at column 1, row 1 is past every tileset"},
        {"rotated tile", [](json& m) { m["layers"][0]["data"][9] = 0x20000003u; },
         f + "layer 'Ground': column 1, row 2: field 'data': a rotated tile cannot be drawn: flip it horizontally or vertically only"},
        {"tileset outside the content", [](json& m) { m["tilesets"][0]["source"] = "../../tiles.tsj"; },
         f + "tileset '../../tiles.tsj': field 'source': the path '../../tiles.tsj' leaves the content folder"},
        {"image outside the content",
         [](json& m) {
             m["tilesets"][0] = {{"firstgid", 1}, {"name", "own"}, {"tilewidth", 16}, {"tileheight", 16}, {"tilecount", 25}, {"image", "/etc/tiles.png"}};
         },
         f + "tileset 'own': field 'image': the path '/etc/tiles.png' leaves the content folder"},
        {"tile without a name",
         [](json& m) { m["tilesets"][0] = {{"firstgid", 1}, {"name", "own"}, {"tilewidth", 16}, {"tileheight", 16}, {"tilecount", 25}}; },
         f + "layer 'Ground': column 0, row 2: field 'data': tile 2 of 'levels/broken.tmj' has no \"name\" property naming its platform tile"},
    };
    for (const BrokenMap& c : cases) {
        json map = GoodMap();
        c.breakIt(map);
        const ProgramRun run = Check(map);
        EXPECT_EQ(run.status, 3) << c.name << ": " << run.out << run.err;
        EXPECT_EQ(run.out, c.message + "\n") << c.name;
    }
}

// A broken level of the catalogue gets one answer from the check of its file, the check of all the
// content and a run that would play it.
TEST_F(BrokenMaps, ABrokenCatalogueLevelStopsTheGameAtStartWithExit3) {
    const BrokenMap cases[] = {
        {"infinite", [](json& m) { m["infinite"] = true; }, "levels/level-02.tmj: map: field 'infinite': the map is infinite"},
        {"hidden door", [](json& m) { Object(m, 2)["visible"] = false; },
         "levels/level-02.tmj: object 'Exit' (id 3, x 56, y 32): field 'visible': the map's door is hidden"},
    };
    for (const BrokenMap& c : cases) {
        SCOPED_TRACE(c.name);
        json map = GoodMap();
        c.breakIt(map);
        _content.Write("levels/level-02.tmj", map.dump());
        const std::vector<std::vector<std::string>> ways = {
            {"--check-content", "levels/level-02.tmj"},
            {"--check-content"},
            {"--headless", "--seconds", "1", "--prefs", (_content.Path() / "prefs.json").string()},
        };
        for (const auto& way : ways) {
            SCOPED_TRACE(way.front() + (way.size() == 2 ? " FILE" : ""));
            std::vector<std::string> args = {"--content", _content.Path().string()};
            args.insert(args.end(), way.begin(), way.end());
            const ProgramRun run = Tagalong(args);
            EXPECT_EQ(run.status, 3) << run.out << run.err;
            EXPECT_NE((run.out + run.err).find(c.message), std::string::npos) << run.out << run.err;
        }
    }
}

}  // namespace
