// The shipped catalogue: every level loads, in the order the levels teach, with the keys and
// moving parts its design promises (docs/levels/catalogue.md), and with its characters and door
// standing on the ground.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/RegisterTypes.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/Content.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/tiled/TiledMap.h"
#include "game/TiledLevel.h"

namespace {

using nlohmann::json;

struct LevelPromise {
    const char* file;
    int keys;
    std::set<std::string> parts;   // object types besides the spawn point, keys, door and route marks
    bool blockY;
};

const std::vector<LevelPromise>& Catalogue() {
    static const std::vector<LevelPromise> levels = {
        {"levels/level-01.tmj", 1, {}, true},
        {"levels/level-02.tmj", 1, {}, true},
        {"levels/level-03.tmj", 1, {}, true},
        {"levels/level-04.tmj", 2, {}, true},
        {"levels/level-05.tmj", 1, {}, true},
        {"levels/level-06.tmj", 1, {"Barrier", "Button"}, true},
        {"levels/level-07.tmj", 1, {"LoopMover", "TriggerEnterAction"}, true},
        {"levels/level-08.tmj", 2, {"Button", "DownMover", "MoveY", "TriggerEnterAction"}, true},
        {"levels/level-09.tmj", 1, {"Barrier", "MoveToAndRotate", "TriggerEnterAction", "TriggerExitAction"}, true},
        {"levels/level-10.tmj", 2, {"Button", "DoubleMover", "LoopMover", "TriggerEnterAction", "TriggerStayAction"}, false},
        {"levels/level-11.tmj", 2, {}, true},
        {"levels/level-12.tmj", 3, {"Barrier", "Button", "LoopMover", "TriggerEnterAction"}, true},
        {"levels/level-13.tmj", 2, {"Block"}, true},
        {"levels/level-14.tmj", 1, {"Button", "DoubleMover", "TriggerStayAction"}, true},
        {"levels/level-15.tmj", 1, {"LoopMover", "TriggerEnterAction"}, true},
        {"levels/level-16.tmj", 2, {"MoveY", "TriggerExitAction"}, true},
        {"levels/level-17.tmj", 1, {"MoveY", "TriggerEnterAction"}, true},
        {"levels/level-18.tmj", 3, {}, true},
        {"levels/level-19.tmj", 1, {"Button", "DoubleMover", "TriggerStayAction"}, true},
        {"levels/level-20.tmj", 2, {"Barrier", "Block", "Button", "MoveY"}, true},
        {"levels/level-21.tmj", 2, {"Barrier", "Button", "LoopMover", "TriggerEnterAction"}, true},
        {"levels/level-22.tmj", 2, {}, true},
        {"levels/level-23.tmj", 2, {"LoopMover", "TriggerEnterAction"}, false},
        {"levels/level-24.tmj", 2, {"Barrier", "LoopMover", "MoveY", "TriggerEnterAction", "TriggerExitAction"}, true},
        {"levels/level-25.tmj", 2, {"Barrier", "TriggerEnterAction"}, true},
        {"levels/level-26.tmj", 2, {"Barrier", "Block", "Button"}, true},
        {"levels/level-27.tmj", 2, {"LoopMover", "TriggerEnterAction"}, true},
        {"levels/level-28.tmj", 2, {"Button", "DoubleMover", "TriggerStayAction"}, true},
        {"levels/level-29.tmj", 2, {"Block", "LoopMover", "MoveY", "TriggerEnterAction"}, true},
        {"levels/level-30.tmj", 3, {"Block"}, true},
        {"levels/level-31.tmj", 4, {"Block", "LoopMover", "MoveY", "TriggerEnterAction", "TriggerExitAction"}, true},
        {"levels/level-32.tmj", 3, {"Block", "Button", "DoubleMover", "MoveY", "TriggerEnterAction", "TriggerExitAction", "TriggerStayAction"}, true},
    };
    return levels;
}

class CatalogueTest : public ::testing::Test {
protected:
    CatalogueTest() : _previousRoot(engine::Content::Root()) {
        tagalong::RegisterTypes();
        engine::Content::SetRoot(TAGALONG_CONTENT_DIR);
    }
    ~CatalogueTest() override {
        engine::Content::SetRoot(_previousRoot);
    }
    std::filesystem::path _previousRoot;
};

std::string TypeOf(const json& child) {
    if (!child.contains("template")) return child.value("name", "");
    return std::filesystem::path(child["template"].get<std::string>()).stem().string();
}

// Is the point inside one of the ground layer's merged boxes?
bool InGround(const json& level, float x, float y) {
    for (const json& child : level["children"]) {
        if (child.value("layer", "") != "Ground" || child.contains("template")) continue;
        for (const json& c : child["components"]) {
            if (c["type"] != "BoxCollider2D") continue;
            const float cx = c["offset"][0], cy = c["offset"][1], w = c["size"][0], h = c["size"][1];
            if (std::abs(x - cx) < w / 2 && std::abs(y - cy) < h / 2) return true;
        }
    }
    return false;
}

TEST_F(CatalogueTest, PlaysTheLevelsInTheirTeachingOrder) {
    std::ifstream file(std::string(TAGALONG_CONTENT_DIR) + "/templates/managers/LevelsManager.json");
    const json manager = json::parse(file);
    std::vector<std::string> expected;
    for (const LevelPromise& level : Catalogue()) expected.emplace_back(level.file);
    EXPECT_EQ(manager["components"][1]["Levels"].get<std::vector<std::string>>(), expected);
}

TEST_F(CatalogueTest, EachLevelHasTheKeysAndPartsItsDesignPromises) {
    engine::EngineContext context;
    for (const LevelPromise& promise : Catalogue()) {
        SCOPED_TRACE(promise.file);
        const json level = tagalong::TiledLevel::Read(context, promise.file);
        int keys = 0, doors = 0;
        std::set<std::string> parts;
        for (const json& child : level["children"]) {
            const std::string type = TypeOf(child);
            if (type == "Key") ++keys;
            else if (type == "Door") ++doors;
            // A waypoint only marks the automated player's route; it is no part of the level's design.
            else if (type == "Waypoint") continue;
            else if (child.contains("template")) parts.insert(type);
        }
        EXPECT_EQ(keys, promise.keys);
        EXPECT_EQ(doors, 1);
        EXPECT_EQ(parts, promise.parts);
        EXPECT_EQ(level["components"][0]["BlockY"], promise.blockY);
        // And the engine builds it.
        const engine::ObjectTemplate built(level, promise.file, context);
        EXPECT_NE(built.Root().FindChild("SpawnPoint"), nullptr);
    }
}

TEST_F(CatalogueTest, CharactersAndDoorStartOnTheGround) {
    engine::EngineContext context;
    for (const LevelPromise& promise : Catalogue()) {
        SCOPED_TRACE(promise.file);
        const json level = tagalong::TiledLevel::Read(context, promise.file);
        for (const json& child : level["children"]) {
            if (!child.contains("position")) continue;   // a tile layer
            const std::string type = TypeOf(child);
            const float x = child["position"][0], y = child["position"][1];
            if (type == "SpawnPoint") {
                // The player at the spawn point and the three bots in a row to its left, 1.5 apart,
                // each half a unit above the floor.
                for (int i = 0; i < 4; ++i) {
                    const float at = x - 1.5f * static_cast<float>(i);
                    EXPECT_FALSE(InGround(level, at, y)) << "character " << i << " inside the ground";
                    EXPECT_TRUE(InGround(level, at, y - 0.6f)) << "character " << i << " over no floor";
                }
            } else if (type == "Door") {
                EXPECT_FALSE(InGround(level, x, y + 0.5f));
                EXPECT_TRUE(InGround(level, x, y - 0.1f));
            }
        }
    }
}

// The camera holds a level at height 7, showing heights 1 to 13, so such a map is 13 rows high with
// its floor at 4; a level that scrolls is taller than one picture (12 units).
TEST_F(CatalogueTest, LevelsHeldAtOneHeightAre13RowsAndLevelsThatScrollAreTallerThanTheView) {
    for (const LevelPromise& promise : Catalogue()) {
        SCOPED_TRACE(promise.file);
        const engine::TiledMap map = engine::TiledMap::Read(promise.file);
        if (promise.blockY) EXPECT_EQ(map.height, 13);
        else EXPECT_GT(map.height, 2 * 12);
    }
}

}  // namespace
