#include "app/RegisterTypes.h"
#include <gtest/gtest.h>

#include <climits>

#include "app/RegisterTypes.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/Content.h"
#include "game/ClaimKeyCommand.h"
#include "game/DoorController.h"
#include "GameTestScene.h"
#include "game/LevelsSettingsDef.h"
#include "../support/TempFolder.h"

using namespace tagalong;
using tagalong::testing::ChannelLog;
using tagalong::testing::GameTestScene;

namespace {

class LevelsManagerTest : public GameTestScene {
protected:
    // The returned component belongs to a template held by the fixture, which is the kind of
    // pointer a catalogue stores.
    LevelDef* Level(nlohmann::json json) { return AddLevelTemplate(std::move(json)).Root().GetComponent<LevelDef>(); }
    // Shows whether a load put another clone into the scene, even when the current record stayed
    // the same.
    size_t RootCount() const { return scene.Roots().size(); }
};

// Points the content folder somewhere else for one test.
class ContentRoot {
public:
    explicit ContentRoot(const std::filesystem::path& root) : _previous(engine::Content::Root()) {
        engine::Content::SetRoot(root);
    }
    ~ContentRoot() {
        engine::Content::SetRoot(_previous);
    }

private:
    std::filesystem::path _previous;
};

}  // namespace

TEST_F(LevelsManagerTest, AnIndexOutsideTheCatalogueChangesNothing) {
    LevelsManager& levels = AddLevelsManager(3);
    levels.LoadLevel(0);
    LoadedLevel* first = levels.GetCurrentLevel();
    const size_t roots = RootCount();
    int announced = 0;
    // Besides counting, this subscription gives the channel a listener; without one the log would
    // have no LevelLoadedEvent entries to count and its check would prove nothing.
    auto listening = GameScreenEvents::LevelLoadedEvent.Subscribe([&](const auto&) { ++announced; });
    ChannelLog log;
    // For three levels, 3 and -1 are the nearest indexes outside the range, and INT_MAX and
    // INT_MIN are the far ends.
    for (int index : {3, 4, -1, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(index);
        GameScreenEvents::LoadLevelEvent.Raise(index);
        EXPECT_EQ(levels.GetCurrentLevel(), first);
        EXPECT_EQ(RootCount(), roots);
    }
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(log.Count("LevelLoadedEvent"), 0);
}

TEST_F(LevelsManagerTest, LevelLoadedCarriesTheNewRecordWithItsKeysAlreadyCounted) {
    LevelsManager& levels = AddLevelsManager(2);
    // Sharing ownership keeps the record alive after the raise, so it can be compared with the
    // current one.
    std::shared_ptr<const LoadedLevel> announced;
    int keysWhenAnnounced = -1;
    engine::Subscription listening = GameScreenEvents::LevelLoadedEvent.Subscribe([&](const auto& level) {
        announced = level;
        // Copied inside the handler, so a count filled in after the announcement would show up as
        // a different number.
        keysWhenAnnounced = level->StartKeyCount;
    });
    levels.LoadLevel(1);
    listening.Reset();
    ASSERT_NE(announced, nullptr);
    EXPECT_EQ(announced.get(), levels.GetCurrentLevel());
    EXPECT_EQ(keysWhenAnnounced, 2);
    EXPECT_EQ(announced->level, levels.Levels[1]) << "the template's own component, not the clone's";
    // The record ties two objects together: the template's LevelDef and a separate clone that
    // lives in the scene.
    EXPECT_NE(announced->levelObject.Get(), &levels.Levels[1]->Owner());
    EXPECT_NE(announced->levelObject->FindChild(LevelsManager::SPAWN_POINT_NAME), nullptr);
}

TEST_F(LevelsManagerTest, ALevelLoadedByOneSubscriberLeavesTheNextSubscriberAValidRecord) {
    LevelsManager& levels = AddLevelsManager(2);
    std::vector<std::string> heard;
    auto reloading = GameScreenEvents::LevelLoadedEvent.Subscribe([&](const auto& level) {
        // The index test ends the nesting, since loading level 1 raises the event again and must
        // not load a third time.
        if (level->index == 0) levels.LoadLevel(1);   // replaces the record this raise carries
    });
    auto reading = GameScreenEvents::LevelLoadedEvent.Subscribe([&](const auto& level) {
        heard.push_back(std::to_string(level->index) + " with " + std::to_string(level->StartKeyCount) + " keys");
        EXPECT_TRUE(level->levelObject);
    });
    levels.LoadLevel(0);
    // The nested raise for level 1 reaches both subscribers before the outer raise goes on to the
    // second one, so level 1 is heard first. The outer raise still carries its own record for
    // level 0, whose clone no one has destroyed.
    EXPECT_EQ(heard, (std::vector<std::string>{"1 with 2 keys", "0 with 1 keys"}));
    EXPECT_EQ(levels.GetCurrentLevel()->index, 1);
}

TEST_F(LevelsManagerTest, AKeyUnderAnInactiveObjectIsNotCounted) {
    nlohmann::json json = LevelJson("Hidden", 2);
    json["children"].push_back({{"name", "Off"},
                                {"active", false},
                                {"children", {{{"name", "Key"}, {"components", {{{"type", "ClaimKeyCommand"}}}}}}}});
    LevelsManager& levels = AddLevelsManager({Level(json)});
    levels.LoadLevel(0);
    LoadedLevel& level = *levels.GetCurrentLevel();
    EXPECT_EQ(level.StartKeyCount, 2);
    level.levelObject->FindChild("Off")->SetActive(true);
    // Switching the parent on brings the third key into a fresh count, while the number stored at
    // load time stays at 2.
    EXPECT_EQ(level.GetKeyCount(), 3) << "counted anew on every call";
    EXPECT_EQ(level.StartKeyCount, 2) << "taken at load time";
}

TEST_F(LevelsManagerTest, TheCloneIsPlacedAtTheOriginWhateverTheTemplatesTransform) {
    nlohmann::json json = LevelJson("Elsewhere", 1);
    json["position"] = {5, 7};
    json["rotation"] = 30;
    LevelsManager& levels = AddLevelsManager({Level(json)});
    levels.LoadLevel(0);
    engine::SceneObject& clone = *levels.GetCurrentLevel()->levelObject;
    EXPECT_EQ(clone.Position(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(clone.Rotation(), 0);
    // If the clone kept the template's offset and rotation, the spawn point would be turned by 30
    // degrees and moved by (5, 7). It stays at its authored (1, 1).
    EXPECT_EQ(clone.FindChild("SpawnPoint")->Position(), engine::Vec3(1, 1, 0));
    EXPECT_EQ(levels.GetCurrentLevel()->GetDoorPosition(), engine::Vec2(9, 1));
}

TEST_F(LevelsManagerTest, ASecondDestroyDoesNothing) {
    LevelsManager& levels = AddLevelsManager(1);
    levels.LoadLevel(0);
    engine::Ref<engine::SceneObject> clone = levels.GetCurrentLevel()->levelObject;
    levels.DestroyCurrentLevel();
    // The first call already cleared the current level, so this one has nothing to destroy and
    // must leave the manager able to load again.
    levels.DestroyCurrentLevel();
    EXPECT_EQ(levels.GetCurrentLevel(), nullptr);
    EndFrame();
    // The clone leaves at the end of the frame, although the current level was null straight after
    // the call.
    EXPECT_FALSE(clone);
    levels.LoadLevel(0);
    EXPECT_NE(levels.GetCurrentLevel(), nullptr);
}

TEST_F(LevelsManagerTest, DestroyCurrentLevelEventDestroysTheLevelAsADirectCallDoes) {
    LevelsManager& levels = AddLevelsManager(1);
    levels.LoadLevel(0);
    engine::Ref<engine::SceneObject> clone = levels.GetCurrentLevel()->levelObject;
    // Goes through the channel instead of the method, so it also shows that the manager is
    // subscribed.
    GameScreenEvents::DestroyCurrentLevelEvent.Raise();
    EXPECT_EQ(levels.GetCurrentLevel(), nullptr);
    EndFrame();
    EXPECT_FALSE(clone);
}

TEST_F(LevelsManagerTest, TwoLoadsWithoutADestroyLeaveTheFirstCloneInTheScene) {
    LevelsManager& levels = AddLevelsManager(2);
    levels.LoadLevel(0);
    engine::Ref<engine::SceneObject> first = levels.GetCurrentLevel()->levelObject;
    levels.LoadLevel(1);
    EndFrame();
    // The second load replaces the record but not the object, so the first clone is still there
    // after the frame has ended.
    EXPECT_TRUE(first);
    EXPECT_EQ(levels.GetCurrentLevel()->index, 1);
}

TEST_F(LevelsManagerTest, TestModeIsClearedAtCreationButALaterSwitchLoadsTheTestLevel) {
    auto manager = std::make_unique<LevelsManager>();
    // Set before the component joins the scene, as a template with the flag left on would have it.
    manager->TestMode = true;
    manager->TestLevelIndex = 2;
    for (int i = 0; i < 3; ++i) manager->Levels.push_back(Level(LevelJson("Level" + std::to_string(i), 1)));
    auto& levels = static_cast<LevelsManager&>(scene.CreateObject("Levels").AddComponent(std::move(manager)));
    // The flag is cleared but the test index of 2 is kept, which is why turning the flag on again
    // below is enough to load level 2.
    EXPECT_FALSE(levels.TestMode);
    levels.LoadLevel(0);
    EXPECT_EQ(levels.GetCurrentLevel()->index, 0);
    levels.TestMode = true;
    // Asks for level 0 and gets level 2, because test mode puts its own index in place of the
    // requested one.
    levels.LoadLevel(0);
    EXPECT_EQ(levels.GetCurrentLevel()->index, 2);
}

TEST_F(LevelsManagerTest, TheDoorPositionIsThatOfTheFirstActiveDoorDepthFirst) {
    auto door = [](float x, float y) {
        return nlohmann::json{{"name", "Door"}, {"position", {x, y}}, {"components", {{{"type", "DoorController"}}}}};
    };
    nlohmann::json json = {{"name", "Doors"}, {"components", {{{"type", "LevelDef"}}}}};
    nlohmann::json asleep = door(1, 1);
    asleep["active"] = false;
    // The inactive door at (1, 1) is passed over. The search goes down into the room before it
    // reaches the door at (5, 5), and finds 10 + 2 = 12 and 0 + 3 = 3 in world coordinates.
    json["children"] = {asleep, {{"name", "Room"}, {"position", {10, 0}}, {"children", {door(2, 3)}}}, door(5, 5)};
    LevelsManager& levels = AddLevelsManager({Level(json)});
    levels.LoadLevel(0);
    EXPECT_EQ(levels.GetCurrentLevel()->GetDoorPosition(), engine::Vec2(12, 3));
}

TEST_F(LevelsManagerTest, AuthoredCatalogueEntriesMustBeLevelTemplates) {
    engine::EngineContext context;
    TempFolder content;
    content.Write("levels/good.json", LevelJson("Good", 1).dump());
    content.Write("levels/plain.json", R"({"name":"Plain"})");
    content.Write("settings/levels.json", R"({"type":"LevelsSettingsDef","KeyFollowSensitivity":3})");
    content.Write("managers/good.json", R"({"name":"Levels","components":[{"type":"LevelsManager",
        "Levels":["levels/good.json"],"LevelsSettingsDef":"settings/levels.json"}]})");
    content.Write("managers/bad.json", R"({"name":"Levels","components":[{"type":"LevelsManager",
        "Levels":["levels/good.json","levels/plain.json"]}]})");
    ContentRoot root(content.Path());

    const auto& good = context.Templates().Load("managers/good.json");
    const auto* manager = good.Root().GetComponent<LevelsManager>();
    ASSERT_EQ(manager->Levels.size(), 1u);
    ASSERT_NE(manager->LevelsSettingsDef, nullptr);
    EXPECT_EQ(manager->LevelsSettingsDef->KeyFollowSensitivity, 3);
    try {
        context.Templates().Load("managers/bad.json");
        ADD_FAILURE() << "a template without LevelDef must be a content error";
    } catch (const engine::ContentError& e) {
        EXPECT_STREQ(e.what(), "managers/bad.json: object 'Levels': field 'Levels[1]': the root of 'levels/plain.json' "
                               "has no LevelDef");
    }
}

// A level the roster could not spawn into, or whose door the bots could not find, stops the program
// when the catalogue is read rather than when it is played.
TEST_F(LevelsManagerTest, ALevelWithoutASpawnPointOrADoorIsAContentErrorNamingIt) {
    auto without = [](const std::string& name) {
        nlohmann::json level = LevelJson("Broken", 1);
        auto& children = level["children"];
        for (auto it = children.begin(); it != children.end(); ++it)
            if ((*it)["name"] == name) {
                children.erase(it);
                break;
            }
        return level;
    };
    nlohmann::json deepSpawn = without("SpawnPoint");
    deepSpawn["children"].push_back({{"name", "Room"}, {"children", {{{"name", "SpawnPoint"}}}}});
    nlohmann::json sleepingDoor = LevelJson("Broken", 1);
    sleepingDoor["children"].back()["active"] = false;
    const std::string noSpawn = "level 'levels/broken.json' has no spawn point: its root needs a direct child named "
                                "\"SpawnPoint\"";
    const std::string noDoor = "level 'levels/broken.json' has no door: no active object in it carries a DoorController";
    struct Case {
        const char* what;
        nlohmann::json level;
        std::string problem;
    };
    const Case cases[] = {
        {"no spawn point", without("SpawnPoint"), noSpawn},
        {"a spawn point that is not a direct child", deepSpawn, noSpawn},
        {"no door", without("Door"), noDoor},
        {"only an inactive door", sleepingDoor, noDoor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder content;
        content.Write("levels/good.json", LevelJson("Good", 1).dump());
        content.Write("levels/broken.json", c.level.dump());
        content.Write("managers/levels.json", R"({"name":"Levels","components":[{"type":"LevelsManager",
            "Levels":["levels/good.json","levels/broken.json"]}]})");
        ContentRoot root(content.Path());
        engine::EngineContext context;
        try {
            context.Templates().Load("managers/levels.json");
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.what(), "managers/levels.json: object 'Levels': field 'Levels[1]': " + c.problem);
        }
    }
}

// Every shipped level follows the level template contract.
TEST_F(LevelsManagerTest, TheShippedCatalogueFollowsTheLevelContract) {
    engine::EngineContext context;
    tagalong::RegisterTypes();   // the levels' keys and doors have sprites and colliders
    ContentRoot root(TAGALONG_CONTENT_DIR);
    RegisterTypes();   // levels are made of every kind of component the game has
    const auto& managerTemplate = context.Templates().Load("templates/managers/LevelsManager.json");
    const auto* catalogue = managerTemplate.Root().GetComponent<LevelsManager>();
    ASSERT_NE(catalogue, nullptr);
    ASSERT_GE(catalogue->Levels.size(), 3u);
    EXPECT_NE(catalogue->LevelsSettingsDef, nullptr);
    for (LevelDef* level : catalogue->Levels) {
        const engine::SceneObject& levelRoot = level->Owner();
        SCOPED_TRACE(levelRoot.Template()->File());
        EXPECT_NE(levelRoot.FindChild(LevelsManager::SPAWN_POINT_NAME), nullptr);
        EXPECT_NE(levelRoot.GetComponentInChildren<DoorController>(), nullptr);
        std::vector<ClaimKeyCommand*> keys;
        levelRoot.GetComponentsInChildren(keys);
        EXPECT_FALSE(keys.empty());
    }
}
