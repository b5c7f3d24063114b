// Where the roster stands the bots at a level's start: a row behind the player as far as nothing is
// in the way, the rest on their heads.
#include <gtest/gtest.h>

#include "RosterScene.h"
#include "engine/physics/Collider.h"
#include "game/SpawnRow.h"

using namespace tagalong;

namespace {

class SpawnRowTest : public ::testing::Test, public tagalong::testing::RosterScene {
protected:
    static constexpr engine::Vec3 SPAWN{20, 0.5f, 0};
    SpawnRowTest() { Block({20, -0.5f}, {60, 1}); }   // the floor, its top at 0

    void Area(engine::Vec2 center, engine::Vec2 size) {
        engine::SceneObject& area = scene.CreateObject("Area");
        area.SetPosition({center.x, center.y, 0});
        auto& box = area.AddComponent<engine::BoxCollider2D>();
        box.size = size;
        box.isTrigger = true;
    }
    std::vector<engine::Vec3> Places(size_t count) {
        scene.RunPhysicsStep();   // the colliders made since take their shapes in the world
        return SpawnRow(&physics, SPAWN, count, CharactersManager::BOT_SPACING);
    }
};

}  // namespace

TEST_F(SpawnRowTest, AnOpenFloorIsThePlainRow) {
    Area({20, 0.5f}, {6, 4});   // what the spawn point stands in does not count
    const std::vector<engine::Vec3> places = Places(10);
    ASSERT_EQ(places.size(), 10u);
    for (size_t i = 0; i < places.size(); ++i) EXPECT_EQ(places[i], (engine::Vec3{20 - 1.5f * float(i + 1), 0.5f, 0})) << i;
}

TEST_F(SpawnRowTest, TheRowEndsShortOfWhatStandsInItsWayAndTheRestStandOnHeads) {
    struct Case {
        const char* name;
        engine::Vec2 center, size;
        bool trigger;
        size_t inRow;
    };
    const Case cases[] = {
        {"a wall", {15, 5}, {1, 10}, false, 2},     // its face at 15.5: the third place, 15.5, is in it
        {"a thin post between two places", {16.9f, 0.5f}, {0.1f, 1}, false, 1},
        {"a button", {12, 0.5f}, {1, 1}, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& thing = scene.CreateObject("Thing");
        thing.SetPosition({c.center.x, c.center.y, 0});
        auto& box = thing.AddComponent<engine::BoxCollider2D>();
        box.size = c.size;
        box.isTrigger = c.trigger;
        const std::vector<engine::Vec3> places = Places(10);
        ASSERT_EQ(places.size(), 10u);
        for (size_t i = 0; i < places.size(); ++i) {
            const size_t column = i % c.inRow, storey = i / c.inRow;
            EXPECT_EQ(places[i].x, 20 - 1.5f * float(column + 1)) << i;
            EXPECT_FLOAT_EQ(places[i].y, 0.5f + 1.1f * float(storey)) << i;
        }
        scene.Destroy(thing);
        scene.RunEndOfFrame();
    }
}

TEST_F(SpawnRowTest, ASpawnPointAgainstAWallUnderALowCeilingStillPlacesEveryBot) {
    Block({18.5f, 5}, {1, 10});   // the wall right behind the spawn point
    Block({20, 2.2f}, {6, 1});    // a ceiling above head height
    const std::vector<engine::Vec3> places = Places(4);
    ASSERT_EQ(places.size(), 4u);
    for (const engine::Vec3& p : places) EXPECT_EQ(p, SPAWN) << "on the spawn point, with the player";
}

// The roster's own spawn: stacked bots land on the heads of the row and nobody is left in a wall.
TEST_F(SpawnRowTest, TheRosterStandsACrowdInFrontOfAWall) {
    Block({14, 5}, {1, 10});
    roster->SetBotCount(9);
    scene.RunPhysicsStep();
    AnnounceLevel(SPAWN);
    RunSeconds(1.5);
    const std::vector<BotController*> bots = Bots();
    ASSERT_EQ(bots.size(), 9u);
    for (const BotController* bot : bots) {
        const engine::Vec3 p = bot->Owner().Position();
        EXPECT_GT(p.x, 14.5f + 0.3f) << "clear of the wall";
        EXPECT_GE(p.y, 0.49f) << "on the floor or on a head";
    }
}
