#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/RegisterTypes.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/Content.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/tiled/TiledMap.h"
#include "game/TiledLevel.h"
#include "GameTestScene.h"
#include "../support/TempFolder.h"

namespace {

using nlohmann::json;

// A 4x3 map on the shared tileset: a floor whose middle two tiles are flipped, a ledge's hanging
// underside above its left end, and objects of each shape.
json SampleMap() {
    // Tile data runs row by row from the top, and 0 is an empty cell. Tiled keeps flip flags in
    // the top bits of a tile number, so 0x80000003 and 0x40000003 are both tile 3, mirrored one
    // way or the other. Objects are in pixels with y pointing down, and one of them gives its kind
    // as "class" where the others use "type"; both spellings have to work.
    return {{"type", "map"}, {"orientation", "orthogonal"}, {"infinite", false}, {"width", 4}, {"height", 3},
            {"tilewidth", 16}, {"tileheight", 16},
            {"properties", json::array({{{"name", "BlockY"}, {"type", "bool"}, {"value", false}}})},
            {"tilesets", json::array({{{"firstgid", 1}, {"source", "tiles.tsj"}}})},
            {"layers", json::array({{{"name", "Ground"}, {"type", "tilelayer"}, {"width", 4}, {"height", 3},
                                     {"data", {0, 0, 0, 0, 15, 0, 0, 0, 3, 0x80000003u, 0x40000003u, 3}}},
                                    {{"name", "Things"}, {"type", "objectgroup"},
                                     {"objects", json::array({
                                         {{"id", 1}, {"name", ""}, {"type", "SpawnPoint"}, {"point", true}, {"x", 8}, {"y", 24}},
                                         // a rectangle: its centre
                                         {{"id", 2}, {"name", "Key1"}, {"class", "Key"}, {"x", 16}, {"y", 0}, {"width", 16}, {"height", 16},
                                          {"properties", json::array({{{"name", "sortingOrder"}, {"type", "int"}, {"value", 9}},
                                                                      {{"name", "isTrigger"}, {"type", "bool"}, {"value", false}}})}},
                                         // a tile object: the bottom centre of its tile
                                         {{"id", 3}, {"name", ""}, {"type", "Door"}, {"gid", 9}, {"x", 32}, {"y", 32}, {"width", 16}, {"height", 32},
                                          {"properties", json::array({{{"name", "BoxCollider2D.offset"}, {"type", "string"}, {"value", "[0, 2]"}}})}},
                                     })}}})}};
}

// Tiled's own command line: exports `from` to `to` in `format` (with any extra options after it).
int TiledExport(const std::string& what, const std::string& format, const std::filesystem::path& from, const std::filesystem::path& to) {
    const std::string command = "QT_QPA_PLATFORM=offscreen tiled --export-" + what + " " + format + " '" + from.string() + "' '" +
                                to.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str());
}

class TiledLevelTest : public tagalong::testing::GameTestScene {
protected:
    TiledLevelTest() : _previousRoot(engine::Content::Root()) {
        tagalong::RegisterTypes();   // the object templates use sprites and colliders
        engine::Content::SetRoot(TAGALONG_CONTENT_DIR);
    }
    ~TiledLevelTest() override {
        engine::Content::SetRoot(_previousRoot);
    }
    std::filesystem::path _previousRoot;
    json Build(const json& map) { return tagalong::TiledLevel::Build(scene.Context(), engine::TiledMap::FromJson(map, "levels/sample.tmj")); }
};

TEST_F(TiledLevelTest, TilesBecomeATileMapAndTheGroundMergedColliders) {
    const json level = Build(SampleMap());
    const json& ground = level["children"][0];
    EXPECT_EQ(ground["name"], "Ground");
    EXPECT_EQ(ground["layer"], "Ground");
    const json& tiles = ground["components"][0];
    EXPECT_EQ(tiles["type"], "TileMap");
    // A flipped tile is the same sprite, turned; the top row first as the map has it.
    EXPECT_EQ(tiles["rows"], json({"....", "A...", "BCDB"}));
    const std::string top = "art/tiles_default.json#GroundTopTile";
    EXPECT_EQ(tiles["tiles"], json({{"A", "art/tiles_default.json#SmallDownCenterTile"},
                                    {"B", top},
                                    {"C", {{"sprite", top}, {"flipX", true}, {"flipY", false}}},
                                    {"D", {{"sprite", top}, {"flipX", false}, {"flipY", true}}}}));
    // The tiles follow the theme from the default table they were painted with.
    EXPECT_EQ(ground["components"][1], json({{"type", "TilemapThemeSetter"}, {"CurrentPlatformThemeDef", "defs/themes/default/platforms.json"}}));
    // One box for the whole floor; the hanging underside is no ground.
    ASSERT_EQ(ground["components"].size(), 3u);
    EXPECT_EQ(ground["components"][2], json({{"type", "BoxCollider2D"}, {"size", {4, 1}}, {"offset", {2.0, 0.5}}}));
}

TEST_F(TiledLevelTest, ObjectsBecomeTemplateInstancesAtTheirGamePositionsWithTheirProperties) {
    engine::EngineContext context;
    const json level = Build(SampleMap());
    EXPECT_EQ(level["components"][0], json({{"type", "LevelDef"}, {"BlockY", false}}));
    const json& children = level["children"];
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[1], json({{"name", "SpawnPoint"}, {"position", {0.5, 1.5}}}));
    EXPECT_EQ(children[2], json({{"template", "templates/objects/Key.json"}, {"name", "Key1"}, {"id", "Key1"}, {"position", {1.5, 2.5}},
                                 {"components", {{{"type", "BoxCollider2D"}, {"isTrigger", false}},
                                                 {{"type", "SpriteRenderer"}, {"sortingOrder", 9}}}}}));
    EXPECT_EQ(children[3], json({{"template", "templates/objects/Door.json"}, {"name", "Door"}, {"id", "object3"}, {"position", {2.5, 1.0}},
                                 {"components", {{{"type", "BoxCollider2D"}, {"offset", {0, 2}}}}}}));
    // And the engine builds it: the catalogue's contract holds.
    const engine::ObjectTemplate built(level, "levels/sample.tmj", context);
    EXPECT_NE(built.Root().FindChild("SpawnPoint"), nullptr);
}

// The map property "Name" is what the game shows under the level's number: none reads as no name,
// and anything but a string stops the level with the field named.
TEST_F(TiledLevelTest, TheMapsNameBecomesTheLevelsName) {
    engine::EngineContext context;
    struct Case {
        json property;   // null: the map has none
        const char* name;
        const char* error;
    };
    const Case cases[] = {{nullptr, "", nullptr},
                          {{{"name", "Name"}, {"type", "string"}, {"value", "Tower of Lifts"}}, "Tower of Lifts", nullptr},
                          {{{"name", "Name"}, {"type", "int"}, {"value", 10}}, "",
                           "levels/sample.tmj: map: field 'Name': expected a string property"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property.dump());
        json map = SampleMap();
        if (!c.property.is_null()) map["properties"].push_back(c.property);
        if (c.error) {
            try {
                Build(map);
                ADD_FAILURE() << "the map loaded";
            } catch (const engine::ContentError& e) {
                EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            }
            continue;
        }
        const engine::ObjectTemplate built(Build(map), "levels/sample.tmj", context);
        EXPECT_EQ(built.Root().GetComponent<tagalong::LevelDef>()->Name, c.name);
    }
}

// Every catalogue level saved again by Tiled itself, as JSON and as TMX on the tilesets saved as .tsx
// (the platform tiles and the object icons), loads to the same level.
TEST_F(TiledLevelTest, CatalogueLevelsResavedByTiledLoadTheSame) {
    engine::EngineContext context;
    if (std::system("command -v tiled >/dev/null 2>&1") != 0) GTEST_SKIP() << "the tiled program is not installed (scripts/setup.sh installs it)";
    TempFolder folder;
    std::filesystem::copy(TAGALONG_CONTENT_DIR, folder.Path(), std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(folder / "resaved");
    ASSERT_EQ(TiledExport("tileset", "tsx", folder / "levels/tiles.tsj", folder / "levels/tiles.tsx"), 0);
    ASSERT_EQ(TiledExport("tileset", "tsx", folder / "levels/object-icons.tsj", folder / "levels/object-icons.tsx"), 0);
    engine::Content::SetRoot(folder.Path());
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "levels")) {
        if (entry.path().extension() != ".tmj") continue;
        ++levels;
        const std::string name = entry.path().filename().string(), stem = entry.path().stem().string();
        ASSERT_EQ(TiledExport("map", "json", entry.path(), folder / "resaved" / name), 0) << name;
        ASSERT_EQ(TiledExport("map", "tmx", entry.path(), folder / "levels" / (stem + ".tmx")), 0) << name;
        std::string tmx = ReadText(folder / "levels" / (stem + ".tmx"));
        ASSERT_NE(tmx.find("source=\"tiles.tsj\""), std::string::npos) << name;
        tmx.replace(tmx.find("source=\"tiles.tsj\""), 18, "source=\"tiles.tsx\"");
        if (const size_t icons = tmx.find("source=\"object-icons.tsj\""); icons != std::string::npos)
            tmx.replace(icons, 25, "source=\"object-icons.tsx\"");
        folder.Write("levels/" + stem + ".tmx", tmx);
        const json level = tagalong::TiledLevel::Read(context, "levels/" + name);
        EXPECT_EQ(tagalong::TiledLevel::Read(context, "resaved/" + name), level) << name;
        EXPECT_EQ(tagalong::TiledLevel::Read(context, "levels/" + stem + ".tmx"), level) << name;
    }
    EXPECT_GT(levels, 0);
}

// Template instances mean what Tiled makes of them: a map of instances, in JSON and in TMX, loads to
// the same level as the map Tiled writes with every instance detached from its template. Its ground
// layer comes packed each way Tiled packs one, and Tiled's TMX keeps the packing.
TEST_F(TiledLevelTest, TemplateInstancesAndPackedLayersLoadAsTiledWritesThem) {
    if (std::system("command -v tiled >/dev/null 2>&1") != 0) GTEST_SKIP() << "the tiled program is not installed (scripts/setup.sh installs it)";
    TempFolder folder;
    std::filesystem::copy(TAGALONG_CONTENT_DIR, folder.Path(), std::filesystem::copy_options::recursive);
    folder.Write("levels/key.tj", R"({"type":"template","object":{"name":"Gold","type":"Key","width":16,"height":16,"visible":true,
        "properties":[{"name":"sortingOrder","type":"int","value":4},{"name":"isTrigger","type":"bool","value":true}]}})");
    folder.Write("levels/door.tj", R"({"type":"template","tileset":{"firstgid":1,"source":"tiles.tsj"},
        "object":{"name":"Exit","type":"Door","gid":9,"width":16,"height":32}})");
    const json instances = json::array({
        {{"id", 1}, {"name", "Start"}, {"type", "SpawnPoint"}, {"point", true}, {"x", 328}, {"y", 136}, {"width", 0}, {"height", 0},
         {"rotation", 0}, {"visible", true}},
        {{"id", 2}, {"template", "key.tj"}, {"x", 400}, {"y", 100}},
        {{"id", 3}, {"template", "key.tj"}, {"name", "Key2"}, {"x", 480}, {"y", 100},
         {"properties", json::array({{{"name", "sortingOrder"}, {"type", "int"}, {"value", 9}}})}},
        {{"id", 4}, {"template", "door.tj"}, {"x", 736}, {"y", 144}},
    });
    const auto levels = folder / "levels";
    for (const std::string packing : {"base64", "zlib", "gzip", "zstd"}) {
        SCOPED_TRACE(packing);
        // A 64x13 level of the fuzzing corpus, packed this way.
        json map = json::parse(ReadText(std::filesystem::path(TAGALONG_SOURCE_DIR) / "../fuzz/corpus/TiledMapFuzz" / (packing + ".tmj")));
        for (json& layer : map["layers"])
            if (layer["type"] == "objectgroup") layer["objects"] = instances;
        map["nextobjectid"] = 5;
        folder.Write("levels/instances.tmj", map.dump());
        ASSERT_EQ(TiledExport("map", "tmx", levels / "instances.tmj", levels / "instances.tmx"), 0);
        const std::string tmx = ReadText(levels / "instances.tmx");
        EXPECT_NE(tmx.find(packing == "base64" ? "<data encoding=\"base64\">" : "compression=\"" + packing + "\""), std::string::npos);
        EXPECT_NE(tmx.find("template=\"key.tj\""), std::string::npos);
        ASSERT_EQ(TiledExport("map", "json --detach-templates", levels / "instances.tmj", levels / "detached.tmj"), 0);
        engine::Content::SetRoot(folder.Path());
        engine::EngineContext context;   // this packing's files
        const json detached = tagalong::TiledLevel::Read(context, "levels/detached.tmj");
        ASSERT_NE(detached.dump().find("\"Key2\""), std::string::npos) << detached.dump();
        for (const char* file : {"levels/instances.tmj", "levels/instances.tmx"}) {
            json level = tagalong::TiledLevel::Read(context, file);
            level["name"] = detached["name"];
            EXPECT_EQ(level, detached) << file;
        }
    }
}

}  // namespace
