// The Tiled project's custom types against the game that reads what Tiled writes for them: every
// field of every object class loads with its type, a stop picked as a point is where the mover
// goes, and a relay's calls picked with the object picker are its action list.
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
namespace fs = std::filesystem;

json Project() { return json::parse(ReadText(fs::path(TAGALONG_CONTENT_DIR) / "tagalong.tiled-project")); }

// A 40x13 map with a floor, the spawn point, a door and `objects` (ids from 10).
json MapWith(const json& objects) {
    json all = json::array({{{"id", 1}, {"name", ""}, {"type", "SpawnPoint"}, {"point", true}, {"x", 40}, {"y", 184}},
                            {{"id", 2}, {"name", "Door"}, {"type", "Door"}, {"point", true}, {"x", 600}, {"y", 192}},
                            {{"id", 3}, {"name", "LiftTop"}, {"type", "Stop"}, {"point", true}, {"x", 200}, {"y", 72}},
                            {{"id", 4}, {"name", "Gate"}, {"type", "Barrier"}, {"point", true}, {"x", 500}, {"y", 176}}});
    for (const json& o : objects) all.push_back(o);
    std::vector<int> floor(40 * 13, 0);
    for (int c = 0; c < 40; ++c) floor[12 * 40 + c] = 3;
    return {{"type", "map"}, {"orientation", "orthogonal"}, {"infinite", false}, {"width", 40}, {"height", 13},
            {"tilewidth", 16}, {"tileheight", 16}, {"nextobjectid", 100}, {"nextlayerid", 3},
            {"tilesets", json::array({{{"firstgid", 1}, {"source", "tiles.tsj"}}})},
            {"layers", json::array({{{"id", 1}, {"name", "Ground"}, {"type", "tilelayer"}, {"width", 40}, {"height", 13}, {"data", floor},
                                     {"visible", true}, {"opacity", 1}},
                                    {{"id", 2}, {"name", "Objects"}, {"type", "objectgroup"}, {"objects", all}, {"visible", true},
                                     {"opacity", 1}}})}};
}

// A member's value as a designer would set it: an object picked is the stop LiftTop, a relay's
// first call takes the barrier Gate away.
json SetValue(const json& member) {
    if (member["type"] == "object") return 3;
    if (member["type"] == "class") return {{"1", {{"target", 4}, {"operation", "Execute"}}}};
    return member["value"];
}

class TiledProjectTypes : public tagalong::testing::GameTestScene {
protected:
    TiledProjectTypes() : _previousRoot(engine::Content::Root()) {
        tagalong::RegisterTypes();
        engine::Content::SetRoot(TAGALONG_CONTENT_DIR);
    }
    ~TiledProjectTypes() override {
        engine::Content::SetRoot(_previousRoot);
    }
    json Build(const json& map) { return tagalong::TiledLevel::Build(scene.Context(), engine::TiledMap::FromJson(map, "levels/made.tmj")); }
    fs::path _previousRoot;
};

// Every field the project gives an object class is one the game reads, with the value Tiled writes
// for its type, and the classes are exactly the object types there are.
TEST_F(TiledProjectTypes, EveryClassWithEveryFieldSetLoads) {
    engine::EngineContext context;
    std::vector<std::string> classes;
    const json project = Project();
    for (const json& type : project["propertyTypes"]) {
        if (type["type"] != "class" || !type.contains("useAs") || type["useAs"][0] != "object") continue;
        const std::string name = type["name"];
        classes.push_back(name);
        if (name == "SpawnPoint" || name == "Door") continue;
        json properties = json::array();
        for (const json& member : type["members"]) {
            json p = {{"name", member["name"]}, {"type", member["type"]}, {"value", SetValue(member)}};
            if (member.contains("propertyType")) p["propertytype"] = member["propertyType"];
            properties.push_back(p);
        }
        SCOPED_TRACE(name);
        try {
            const json level = Build(MapWith(json::array(
                {{{"id", 10}, {"name", "It"}, {"type", name}, {"point", true}, {"x", 300}, {"y", 184}, {"properties", properties}}})));
            const engine::ObjectTemplate built(level, "levels/made.tmj", context);
        } catch (const engine::ContentError& e) {
            ADD_FAILURE() << e.what();
        }
    }
    EXPECT_EQ(classes.size(), std::distance(fs::directory_iterator(fs::path(TAGALONG_CONTENT_DIR) / "templates/objects"),
                                            fs::directory_iterator()) + 1);
}

// What Tiled writes (and writes again when it saves the map) for the project's types: a stop as an
// object id, a height as an object id, the calls of a relay as a class of numbered Actions.
TEST_F(TiledProjectTypes, PickedStopsAndCallsBecomeWhereTheMoversGoAndTheActionList) {
    engine::EngineContext context;
    const json objects = json::array({
        {{"id", 10}, {"name", "Lift"}, {"type", "DownMover"}, {"point", true}, {"x", 200}, {"y", 176},
         {"properties", json::array({{{"name", "MoveToPosition"}, {"type", "object"}, {"value", 3}},
                                     {{"name", "Time"}, {"type", "float"}, {"value", 1.5}}})}},
        {{"id", 11}, {"name", "Hoist"}, {"type", "MoveY"}, {"point", true}, {"x", 400}, {"y", 176},
         {"properties", json::array({{{"name", "MoveYPosition"}, {"type", "object"}, {"value", 3}},
                                     {{"name", "Delay"}, {"type", "float"}, {"value", 0}}})}},
        {{"id", 12}, {"name", "Plate"}, {"type", "TriggerEnterAction"}, {"point", true}, {"x", 100}, {"y", 184},
         {"properties", json::array({{{"name", "actionList"}, {"type", "class"}, {"propertytype", "ActionList"},
                                      {"value", {{"2", {{"target", 11}, {"operation", "Move"}}},
                                                 {"1", {{"target", 10}, {"operation", "Move"}}},
                                                 {"3", {{"target", 0}, {"operation", ""}}}}}}})}},
        {{"id", 13}, {"name", "Idle"}, {"type", "DownMover"}, {"point", true}, {"x", 500}, {"y", 176},
         {"properties", json::array({{{"name", "MoveToPosition"}, {"type", "object"}, {"value", 0}}})}},
    });
    json map = MapWith(objects);
    // Saved again by Debian's Tiled, when it is installed, the map reads the same.
    std::vector<json> saves = {map};
    TempFolder folder;
    const fs::path source = folder.Write("made.tmj", map.dump()), saved = folder / "saved.tmj";
    fs::copy_file(fs::path(TAGALONG_CONTENT_DIR) / "levels/tiles.tsj", folder / "tiles.tsj");
    const std::string command = "QT_QPA_PLATFORM=offscreen tiled --export-map json '" + source.string() + "' '" + saved.string() +
                                "' >/dev/null 2>&1";
    if (std::system("command -v tiled >/dev/null 2>&1") == 0 && std::system(command.c_str()) == 0)
        saves.push_back(json::parse(ReadText(saved)));
    for (const json& save : saves) {
        SCOPED_TRACE(save == map ? "as written" : "as Tiled saved it");
        json level;
        try {
            level = Build(save);
        } catch (const engine::ContentError& e) {
            ADD_FAILURE() << e.what() << "\n" << save.dump();
            continue;
        }
        std::map<std::string, json> byName;
        for (const json& child : level["children"])
            if (child.contains("name")) byName[child["name"]] = child;
        // LiftTop stands at pixel (200, 72) of a 13-high map: 12.5 right, 8.5 up.
        EXPECT_EQ(byName["Lift"]["components"], json({{{"type", "DownMover"}, {"MoveToPosition", {12.5, 8.5}}, {"Time", 1.5}}}));
        EXPECT_EQ(byName["Hoist"]["components"], json({{{"type", "MoveY"}, {"MoveYPosition", 8.5}, {"Delay", 0}}}));
        EXPECT_EQ(byName["Plate"]["components"],
                  json({{{"type", "TriggerEnterAction"},
                         {"actionList", {{{"target", {{"id", "Lift"}}}, {"operation", "Move"}},
                                         {{"target", {{"id", "Hoist"}}}, {"operation", "Move"}}}}}}));
        EXPECT_FALSE(byName["Idle"].contains("components")) << "a stop left unpicked keeps the mover's own";
        const engine::ObjectTemplate built(level, "levels/made.tmj", context);
        EXPECT_NE(built.Root().FindChild("Plate"), nullptr);
    }
    EXPECT_EQ(saves.size(), std::system("command -v tiled >/dev/null 2>&1") == 0 ? 2u : 1u);
}

}  // namespace
