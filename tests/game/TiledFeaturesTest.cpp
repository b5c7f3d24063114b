// What each thing a designer does in Tiled comes to in the game: one small map a case, in the form
// Tiled saves it, and its fate (the level it loads to, or the one line that refuses it).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "app/RegisterTypes.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/Content.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/ObjectTemplate.h"
#include "GameTestScene.h"
#include "../support/TempFolder.h"

namespace {

using nlohmann::json;

// A 4x3 level in TMX: ground along the bottom, a spawn point, a key and a door; `layers` goes
// after them, `mapAttributes` on <map>, `ground` replaces the ground layer.
const char* const CSV_GROUND = R"(<layer id="1" name="Ground" width="4" height="3"><data encoding="csv">
0,0,0,0,
0,0,0,0,
3,3,3,3
</data></layer>)";

std::string Tmx(const std::string& layers = "", const std::string& mapAttributes = "", const std::string& ground = CSV_GROUND) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" width="4" height="3" tilewidth="16" tileheight="16" infinite="0" )" +
           mapAttributes + R"(>
 <tileset firstgid="1" source="../tiles.tsj"/>
 )" + ground + R"(
 <objectgroup id="2" name="Objects">
  <object id="1" name="Start" type="SpawnPoint" x="8" y="24"><point/></object>
  <object id="2" name="Key1" type="Key" x="32" y="24"><point/></object>
  <object id="3" name="Exit" type="Door" x="56" y="32"><point/></object>
 </objectgroup>
 )" + layers + "\n</map>\n";
}

const json* Child(const json& level, const std::string& name) {
    for (const json& c : level["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

const json* ComponentOf(const json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (const json& c : object["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

struct Feature {
    const char* name;
    std::map<std::string, std::string> files;   // under levels/features/; the first one is the map
    std::string map;
    std::function<void(const json& level)> check;   // the level it loads to
    std::string refusal;                            // or the line that refuses it
};

class TiledFeatures : public tagalong::testing::GameTestScene {
protected:
    static void SetUpTestSuite() {
        _content = new TempFolder;
        std::filesystem::copy(TAGALONG_CONTENT_DIR, _content->Path(), std::filesystem::copy_options::recursive);
    }
    static void TearDownTestSuite() {
        delete _content;
        _content = nullptr;
    }
    TiledFeatures() : _previousRoot(engine::Content::Root()) {
        tagalong::RegisterTypes();
        engine::Content::SetRoot(_content->Path());
    }
    ~TiledFeatures() override {
        engine::Content::SetRoot(_previousRoot);
    }

    void Expect(const Feature& f) {
        SCOPED_TRACE(f.name);
        const std::filesystem::path folder = _content->Path() / "levels/features";
        std::filesystem::remove_all(folder);
        for (const auto& [file, text] : f.files) _content->Write("levels/features/" + file, text);
        const std::string map = "levels/features/" + f.map;
        engine::EngineContext context;   // each feature's files are new
        try {
            const json level = context.Templates().ReadSource(map);
            if (!f.refusal.empty()) {
                ADD_FAILURE() << "loaded, expected: " << f.refusal;
                return;
            }
            f.check(level);
            const engine::ObjectTemplate built(level, map, context);   // and the engine builds it
        } catch (const engine::ContentError& e) {
            // The whole line, or its start where the rest names a place on this machine.
            const std::string line = e.what();
            EXPECT_TRUE(!f.refusal.empty() && line.starts_with("levels/features/" + f.refusal)) << line;
        }
    }

    static TempFolder* _content;
    std::filesystem::path _previousRoot;
};

TempFolder* TiledFeatures::_content = nullptr;

// The same level, however Tiled saved it.
TEST_F(TiledFeatures, EveryFormAndEncodingLoadsTheSameLevel) {
    engine::EngineContext context;
    engine::Content::SetRoot(_content->Path());
    _content->Write("levels/features/reference.tmx", Tmx());
    const json reference = context.Templates().ReadSource("levels/features/reference.tmx");
    ASSERT_NE(Child(reference, "Key1"), nullptr);
    const std::string sameLevel = "same";
    auto same = [&](const json& level) {
        json renamed = level;
        renamed["name"] = reference["name"];
        EXPECT_EQ(renamed, reference);
    };
    const std::string jsonMap = R"({"type":"map","orientation":"orthogonal","infinite":false,"width":4,"height":3,"tilewidth":16,"tileheight":16,
        "tilesets":[{"firstgid":1,"source":"../tiles.tsj"}],
        "layers":[{"name":"Ground","type":"tilelayer","width":4,"height":3,"data":[0,0,0,0,0,0,0,0,3,3,3,3]},
                  {"name":"Objects","type":"objectgroup","objects":[
                    {"id":1,"name":"Start","type":"SpawnPoint","point":true,"x":8,"y":24},
                    {"id":2,"name":"Key1","type":"Key","point":true,"x":32,"y":24},
                    {"id":3,"name":"Exit","type":"Door","point":true,"x":56,"y":32}]}]})";
    auto ground = [](const std::string& data) { return R"(<layer id="1" name="Ground" width="4" height="3">)" + data + "</layer>"; };
    std::string xmlTiles = "<data>";
    for (int i = 0; i < 12; ++i) xmlTiles += i < 8 ? "<tile/>" : R"(<tile gid="3"/>)";
    xmlTiles += "</data>";
    const Feature cases[] = {
        {"a JSON map saved as .json", {{"map.json", jsonMap}}, "map.json", same, ""},
        {"a JSON map saved as .tmj", {{"map.tmj", jsonMap}}, "map.tmj", same, ""},
        {"TMX, tiles as XML elements", {{"map.tmx", Tmx("", "", ground(xmlTiles))}}, "map.tmx", same, ""},
        // 8 empty tiles, then 4 of id 3, little-endian
        {"TMX, base64", {{"map.tmx", Tmx("", "", ground(R"(<data encoding="base64">AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAADAAAAAwAAAAMAAAADAAAA</data>)"))}},
         "map.tmx", same, ""},
        {"TMX with an XML tileset",
         {{"map.tmx", Tmx("", "", CSV_GROUND)},
          {"tiles.tsx", R"(<tileset name="tiles" tilewidth="16" tileheight="16" tilecount="25" columns="5">
             <image source="../tiles-default.png" width="80" height="80"/>
             <tile id="2"><properties><property name="name" value="GroundTopTile"/></properties></tile></tileset>)"}},
         "map.tmx", same, ""},
    };
    for (Feature c : cases) {
        if (c.name == std::string("TMX with an XML tileset")) {
            std::string& text = c.files["map.tmx"];
            text.replace(text.find("../tiles.tsj"), 12, "tiles.tsx");
        }
        Expect(c);
    }
}

TEST_F(TiledFeatures, LayerSettingsTemplatesAndColoursMeanWhatTheyDoInTiled) {
    const std::string keyTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<template><object name="Gold" type="Key" width="16" height="16">
 <properties><property name="sortingOrder" type="int" value="4"/><property name="isTrigger" type="bool" value="true"/></properties>
</object></template>)";
    const std::string blockTemplate = R"({"type":"template","object":{"name":"Crate","type":"Block","width":16,"height":16}})";
    auto block = [](const std::string& colour) {
        return R"(<objectgroup id="5" name="Blocks"><object id="9" name="Crate" type="Block" x="16" y="0" width="16" height="16">
                  <properties><property name="color" type="color" value=")" + colour + R"("/></properties></object></objectgroup>)";
    };
    auto colourOf = [](const json& level) { return (*ComponentOf(*Child(level, "Crate"), "SpriteRenderer"))["color"]; };
    const Feature cases[] = {
        {"a hidden tile layer is neither drawn nor solid",
         {{"map.tmx", Tmx(R"(<layer id="4" name="Hidden" width="4" height="3" visible="0"><data encoding="csv">3,3,3,3,0,0,0,0,0,0,0,0</data></layer>)")}},
         "map.tmx", [](const json& level) { EXPECT_EQ(Child(level, "Hidden"), nullptr); }, ""},
        {"a hidden object layer's objects are not in the level",
         {{"map.tmx", Tmx(R"(<objectgroup id="4" name="Extra" visible="0"><object id="7" name="Key2" type="Key" x="40" y="24"><point/></object></objectgroup>)")}},
         "map.tmx", [](const json& level) { EXPECT_EQ(Child(level, "Key2"), nullptr); }, ""},
        {"a hidden group hides the layers in it",
         {{"map.tmx", Tmx(R"(<group id="6" name="Draft" visible="0"><objectgroup id="4" name="Extra"><object id="7" name="Key2" type="Key" x="40" y="24"><point/></object></objectgroup></group>)")}},
         "map.tmx", [](const json& level) { EXPECT_EQ(Child(level, "Key2"), nullptr); }, ""},
        {"a reference to an object on a hidden layer",
         {{"map.tmx", Tmx(R"(<objectgroup id="4" name="Extra" visible="0"><object id="7" name="Key2" type="Key" x="40" y="24"><point/></object></objectgroup>
            <objectgroup id="5" name="Relays"><object id="8" name="Relay" type="TriggerEnterAction" x="8" y="8" width="16" height="16">
            <properties><property name="Target" type="object" value="7"/></properties></object></objectgroup>)")}},
         "map.tmx", nullptr,
         "map.tmx: object 'Relay' (id 8, x 8, y 8): field 'Target': refers to object 7, which is on the hidden layer 'Extra' and so not in the level"},
        {"an XML template instance, overriding its name and one property",
         {{"map.tmx", Tmx(R"(<objectgroup id="4" name="More"><object id="7" name="Key2" template="key.tx" x="40" y="8">
            <properties><property name="sortingOrder" type="int" value="9"/></properties></object></objectgroup>)")},
          {"key.tx", keyTemplate}},
         "map.tmx",
         [](const json& level) {
             const json* key = Child(level, "Key2");
             ASSERT_NE(key, nullptr);
             EXPECT_EQ(key->at("template"), "templates/objects/Key.json");
             EXPECT_EQ(key->at("position"), json({3.0, 2.0}));   // its own place, the template's size
             EXPECT_EQ((*ComponentOf(*key, "SpriteRenderer"))["sortingOrder"], 9);
             EXPECT_EQ((*ComponentOf(*key, "BoxCollider2D"))["isTrigger"], true);
         },
         ""},
        {"a JSON template instance keeps the template's name",
         {{"map.tmx", Tmx(R"(<objectgroup id="4" name="More"><object id="7" template="crate.tj" x="16" y="0"/></objectgroup>)")},
          {"crate.tj", blockTemplate}},
         "map.tmx", [](const json& level) { EXPECT_NE(Child(level, "Crate"), nullptr); }, ""},
        {"a template that is missing", {{"map.tmx", Tmx(R"(<objectgroup id="4" name="More"><object id="7" template="gone.tx" x="16" y="0"/></objectgroup>)")}},
         "map.tmx", nullptr, "map.tmx: object (id 7, x 16, y 0): field 'template': levels/features/gone.tx: cannot be read from "},
        {"an opaque Tiled colour", {{"map.tmx", Tmx(block("#ffff0000"))}}, "map.tmx",
         [&](const json& level) { EXPECT_EQ(colourOf(level), "#ff0000ff"); }, ""},
        {"a half-transparent Tiled colour", {{"map.tmx", Tmx(block("#80ff0000"))}}, "map.tmx",
         [&](const json& level) { EXPECT_EQ(colourOf(level), "#ff000080"); }, ""},
        {"a colour without alpha", {{"map.tmx", Tmx(block("#00ff00"))}}, "map.tmx",
         [&](const json& level) { EXPECT_EQ(colourOf(level), "#00ff00ff"); }, ""},
        {"a colour that is none", {{"map.tmx", Tmx(block("red"))}}, "map.tmx", nullptr,
         "map.tmx: object 'Crate' (id 9, x 16, y 0): field 'color': expected a colour \"#aarrggbb\" or \"#rrggbb\""},
        {"opacity and tint, multiplied through a group",
         {{"map.tmx", Tmx(R"(<group id="6" name="Back" opacity="0.5"><layer id="4" name="Hills" width="4" height="3" opacity="0.5" tintcolor="#ff00ff00">
            <data encoding="csv">3,0,0,0,0,0,0,0,0,0,0,0</data></layer></group>)")}},
         "map.tmx", [](const json& level) { EXPECT_EQ((*ComponentOf(*Child(level, "Back/Hills"), "TileMap"))["color"], "#00ff0040"); }, ""},
        {"a layer's offset moves what it draws and what stands on it",
         {{"map.tmx", Tmx(R"(<layer id="4" name="Ledge" width="4" height="3" offsetx="16" offsety="-8"><properties><property name="ground" type="bool" value="true"/></properties>
            <data encoding="csv">3,0,0,0,0,0,0,0,0,0,0,0</data></layer>
            <objectgroup id="5" name="Shifted" offsetx="-16" offsety="16"><object id="7" name="Key2" type="Key" x="40" y="8"><point/></object></objectgroup>)")}},
         "map.tmx",
         [](const json& level) {
             EXPECT_EQ(Child(level, "Ledge")->at("position"), json({1.0, 0.5}));
             EXPECT_EQ(Child(level, "Key2")->at("position"), json({1.5, 1.5}));
         },
         ""},
        {"parallax scrolls a drawn layer about the map's parallax origin",
         {{"map.tmx", Tmx(R"(<layer id="4" name="Far" width="4" height="3" parallaxx="0.5" parallaxy="0.25"><data encoding="csv">3,0,0,0,0,0,0,0,0,0,0,0</data></layer>)",
                          R"(parallaxoriginx="32" parallaxoriginy="16")")}},
         "map.tmx",
         [](const json& level) {
             const json& tileMap = *ComponentOf(*Child(level, "Far"), "TileMap");
             EXPECT_EQ(tileMap["parallax"], json({0.5, 0.25}));
             EXPECT_EQ(tileMap["parallaxOrigin"], json({2.0, 2.0}));
             EXPECT_GE(tileMap["sortingOrder"].get<int>(), 100);   // above the objects, in front of them
         },
         ""},
        {"parallax on the ground", {{"map.tmx", [] { std::string t = Tmx(); t.replace(t.find("name=\"Ground\""), 13, "name=\"Ground\" parallaxx=\"0.5\""); return t; }()}},
         "map.tmx", nullptr,
         "map.tmx: layer 'Ground': field 'parallaxx': the ground cannot scroll against the camera: give parallax to a layer that only draws"},
        {"parallax on objects", {{"map.tmx", Tmx(R"(<objectgroup id="5" name="Floaty" parallaxy="2"/>)")}}, "map.tmx", nullptr,
         "map.tmx: layer 'Floaty': field 'parallaxx': objects cannot scroll against the camera, they are where the characters meet them: "
         "set the layer's parallax factors to 1"},
        {"an image layer, repeated sideways, behind the level",
         {{"map.tmx", Tmx("", "", std::string(R"(<imagelayer id="7" name="Sky" repeatx="1" offsety="8"><image source="../tiles-default.png" width="80" height="80"/></imagelayer>)") + CSV_GROUND)}},
         "map.tmx",
         [](const json& level) {
             const json* sky = Child(level, "Sky");
             ASSERT_NE(sky, nullptr);
             EXPECT_EQ(sky->at("position"), json({0.0, 2.5}));
             const json& image = *ComponentOf(*sky, "ImageLayer");
             EXPECT_EQ(image["image"], "levels/tiles-default.png");
             EXPECT_EQ(image["repeatX"], true);
             EXPECT_EQ(image["repeatY"], false);
             EXPECT_LT(image["sortingOrder"].get<int>(), 0);
         },
         ""},
        {"the map's background colour is the level's sky", {{"map.tmx", Tmx("", R"(backgroundcolor="#ff336699")")}}, "map.tmx",
         [](const json& level) { EXPECT_EQ((*ComponentOf(level, "LevelSky"))["Color"], "#336699ff"); }, ""},
        {"an opacity past 1", {{"map.tmx", Tmx(R"(<layer id="4" name="Hills" width="4" height="3" opacity="2"><data encoding="csv">0,0,0,0,0,0,0,0,0,0,0,0</data></layer>)")}},
         "map.tmx", nullptr, "map.tmx: layer 'Hills': field 'opacity': 2 is out of range (0 to 1)"},
        {"an isometric map", {{"map.tmx", [] { std::string t = Tmx(); t.replace(t.find("orthogonal"), 10, "isometric"); return t; }()}},
         "map.tmx", nullptr, "map.tmx: map: field 'orientation': the map is 'isometric'; levels are orthogonal (Map > Map Properties > Orientation)"},
        {"an infinite map", {{"map.tmx", Tmx("", "", R"(<layer id="1" name="Ground" width="4" height="3"><data encoding="csv"><chunk x="0" y="0" width="16" height="16">0</chunk></data></layer>)")}},
         "map.tmx", nullptr, "map.tmx: layer 'Ground': field 'chunks': an infinite map's layer; make the map finite"},
        {"a rotated tile", {{"map.tmx", Tmx("", "", R"(<layer id="1" name="Ground" width="4" height="3"><data encoding="csv">0,0,0,0,0,0,0,0,3,536870915,3,3</data></layer>)")}},
         "map.tmx", nullptr,
         "map.tmx: layer 'Ground': column 1, row 2: field 'data': a rotated tile cannot be drawn: flip it horizontally or vertically only"},
        {"32-pixel tiles", {{"map.tmx", [] { std::string t = Tmx(); for (int i = 0; i < 2; ++i) t.replace(t.find("=\"16\""), 5, "=\"32\""); return t; }()}},
         "map.tmx", nullptr,
         "map.tmx: layer 'Ground': column 0, row 2: field 'data': the tiles of 'levels/tiles.tsj' are 16x16 pixels, the map's 32x32: "
         "paint a level's tiles with a tileset of its tile size"},
        {"XML that does not read", {{"map.tmx", Tmx().substr(0, 300)}}, "map.tmx", nullptr, "map.tmx: the XML does not read: "},
        {"a number that is not one", {{"map.tmx", Tmx(R"(<objectgroup id="4" name="More"><object id="7" type="Key" x="ten" y="0"/></objectgroup>)")}},
         "map.tmx", nullptr, "map.tmx: object (id 7): field 'x': expected a number, not 'ten'"},
        {"Tiled's Lua export", {{"map.lua", "return {}"}}, "map.lua", nullptr,
         "map.lua: Tiled exports this format for other programs, the game cannot read it: save the map as levels/features/map.tmx "
         "(File > Save As, Tiled map files) or levels/features/map.tmj (JSON map files)"},
    };
    for (const Feature& c : cases) Expect(c);
}

// Tile objects stand where Tiled shows them, whatever their tileset's Object Alignment; the object
// icons (aligned by the centre) stand exactly where the object's point would.
TEST_F(TiledFeatures, TileObjectsStandWhereTiledShowsThem) {
    // In object-icons.tsj, after the 25 platform tiles: the key's icon is its seventh tile.
    const std::string icons = R"(<tileset firstgid="26" source="../object-icons.tsj"/>)";
    auto map = [&](const std::string& tilesets, const std::string& object) {
        std::string t = Tmx(R"(<objectgroup id="4" name="More">)" + object + "</objectgroup>");
        return t.replace(t.find(" <layer"), 0, tilesets + "\n");
    };
    auto keyAt = [](json position) {
        return [position](const json& level) {
            const json* key = Child(level, "Key2");
            ASSERT_NE(key, nullptr);
            EXPECT_EQ(key->at("template"), "templates/objects/Key.json");
            EXPECT_EQ(key->at("position"), position);
        };
    };
    auto aligned = [](const std::string& alignment) {
        return R"(<tileset firstgid="40" name="marks" tilewidth="16" tileheight="16" tilecount="1" columns="0" objectalignment=")" +
               alignment + R"("><tile id="0" type="Key"><image width="16" height="16" source="../tiles-default.png"/></tile></tileset>)";
    };
    const Feature cases[] = {
        {"a key's icon takes its type from its tile and stands at its centre",
         {{"map.tmx", map(icons, R"(<object id="7" name="Key2" gid="32" x="40" y="24" width="16" height="16"/>)")}}, "map.tmx",
         keyAt({2.5, 1.5}), ""},
        {"a flipped icon stands in the same place",
         {{"map.tmx", map(icons, R"(<object id="7" name="Key2" gid="2147483680" x="40" y="24" width="16" height="16"/>)")}}, "map.tmx",
         keyAt({2.5, 1.5}), ""},
        {"a tile of a tileset without alignment stands at its bottom centre",
         {{"map.tmx", map("", R"(<object id="7" name="Key2" type="Key" gid="3" x="32" y="24" width="16" height="16"/>)")}}, "map.tmx",
         keyAt({2.5, 1.5}), ""},
        {"a tile aligned by its top left corner stands at its bottom centre",
         {{"map.tmx", map(aligned("topleft"), R"(<object id="7" name="Key2" gid="40" x="32" y="8" width="16" height="16"/>)")}}, "map.tmx",
         keyAt({2.5, 1.5}), ""},
        {"a collection keeps its tiles' ids when a picture is taken out",
         {{"map.tmx", map(R"(<tileset firstgid="40" name="gaps" tilewidth="16" tileheight="16" tilecount="1" columns="0" objectalignment="center">
            <tile id="3" type="Key"><image width="16" height="16" source="../tiles-default.png"/></tile></tileset>)",
                          R"(<object id="7" name="Key2" gid="43" x="40" y="24" width="16" height="16"/>)")}},
         "map.tmx", keyAt({2.5, 1.5}), ""},
        {"an object alignment Tiled does not have",
         {{"map.tmx", map(aligned("middle"), R"(<object id="7" name="Key2" gid="40" x="32" y="8" width="16" height="16"/>)")}}, "map.tmx",
         nullptr,
         "map.tmx: tileset 'marks': field 'objectalignment': expected one of Tiled's object alignments: unspecified, topleft, top, "
         "topright, left, center, right, bottomleft, bottom, bottomright"},
    };
    for (const Feature& c : cases) Expect(c);
}

// Shapes the game has no use for are refused with what to use; a tileset's Tile Offset and an image
// layer's transparent colour are drawn as Tiled draws them.
TEST_F(TiledFeatures, ShapesTileOffsetsAndTransparentColours) {
    auto tilesetAt = [](int firstGid, const std::string& offset, const std::string& trans = "") {
        return R"(<tileset firstgid=")" + std::to_string(firstGid) + R"(" name="deco" tilewidth="16" tileheight="16" tilecount="25" columns="5">)" +
               offset + R"(<image source="../tiles-default.png" )" + trans +
               R"( width="80" height="80"/><tile id="2"><properties><property name="name" value="GroundTopTile"/></properties></tile></tileset>)";
    };
    auto withTilesets = [](std::string map, const std::string& tilesets) { return map.replace(map.find(" <layer"), 0, tilesets + "\n"); };
    auto decoLayer = [](const std::string& data) {
        return R"(<layer id="4" name="Deco" width="4" height="3"><data encoding="csv">)" + data + "</data></layer>";
    };
    const std::string shifted = R"(<tileoffset x="8" y="-4"/>)";
    const std::string shiftedOther = R"(<tileoffset x="0" y="4"/>)";
    const Feature cases[] = {
        {"a polygon", {{"map.tmx", Tmx(R"(<objectgroup id="4" name="More"><object id="7" name="Slope" type="Block" x="16" y="8">
            <polygon points="0,0 16,0 16,16"/></object></objectgroup>)")}},
         "map.tmx", nullptr,
         "map.tmx: object 'Slope' (id 7, x 16, y 8): field 'polygon': a polygon has no shape in the level: an object stands at one "
         "point and its type gives it its body; place it as a point, a rectangle or a tile (a trigger area's size is its BoxCollider2D.size)"},
        {"a polyline in JSON",
         {{"map.tmj", R"({"type":"map","orientation":"orthogonal","width":4,"height":3,"tilewidth":16,"tileheight":16,
            "tilesets":[{"firstgid":1,"source":"../tiles.tsj"}],"layers":[{"name":"Objects","type":"objectgroup","objects":[
            {"id":1,"type":"SpawnPoint","point":true,"x":8,"y":24},{"id":2,"type":"Door","point":true,"x":56,"y":32},
            {"id":3,"name":"Path","type":"Stop","x":8,"y":8,"polyline":[{"x":0,"y":0},{"x":32,"y":0}]}]}]})"}},
         "map.tmj", nullptr, "map.tmj: object 'Path' (id 3, x 8, y 8): field 'polyline': a polyline has no shape in the level: "},
        {"a drawn layer's tiles move by their tileset's tile offset",
         {{"map.tmx", withTilesets(Tmx(decoLayer("0,0,0,0,0,0,0,0,32,0,0,0")), tilesetAt(30, shifted))}}, "map.tmx",
         [](const json& level) { EXPECT_EQ(Child(level, "Deco")->value("position", json()), json({0.5, 0.25})); }, ""},
        {"the ground painted from a tileset with a tile offset",
         {{"map.tmx", withTilesets(Tmx("", "", R"(<layer id="1" name="Ground" width="4" height="3"><data encoding="csv">0,0,0,0,0,0,0,0,32,32,32,32</data></layer>)"),
                                   tilesetAt(30, shifted))}},
         "map.tmx", nullptr,
         "map.tmx: layer 'Ground': column 0, row 2: field 'data': the tiles of 'levels/features/map.tmx' have a tile offset, and the "
         "ground is solid where it is painted: paint the ground with a tileset without one (Tileset Properties > Tile Offset 0, 0), or "
         "shift a layer that only draws"},
        {"one layer from tilesets of different tile offsets",
         {{"map.tmx", withTilesets(Tmx(decoLayer("0,0,0,0,0,0,0,0,32,57,0,0")), tilesetAt(30, shifted) + tilesetAt(55, shiftedOther))}},
         "map.tmx", nullptr,
         "map.tmx: layer 'Deco': column 1, row 2: field 'data': the tiles of 'levels/features/map.tmx' and 'levels/features/map.tmx' have "
         "different tile offsets, and a layer is drawn in one piece: paint them on layers of their own"},
        {"a tileset's transparent colour shows only in Tiled: the game draws its theme's tiles",
         {{"map.tmx", withTilesets(Tmx(decoLayer("0,0,0,0,0,0,0,0,32,0,0,0")), tilesetAt(30, "", R"(trans="ff00ff")"))}}, "map.tmx",
         [](const json& level) { EXPECT_EQ((*ComponentOf(*Child(level, "Deco"), "TileMap"))["tiles"].size(), 1u); }, ""},
        {"an image layer's transparent colour",
         {{"map.tmx", Tmx(R"(<imagelayer id="7" name="Sky"><image source="../tiles-default.png" trans="ff00ff" width="80" height="80"/></imagelayer>)")}},
         "map.tmx", [](const json& level) { EXPECT_EQ(ComponentOf(*Child(level, "Sky"), "ImageLayer")->value("transparentColor", ""), "#ff00ffff"); },
         ""},
    };
    for (const Feature& c : cases) Expect(c);
}

}  // namespace
