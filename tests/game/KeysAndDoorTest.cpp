#include <gtest/gtest.h>

#include "engine/scene/EngineContext.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ActionList.h"
#include "engine/scene/Asset.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/ClaimKeyCommand.h"
#include "game/DestroyObjectCommand.h"
#include "game/DoorController.h"
#include "game/LevelsSettingsDef.h"
#include "themes/RegisterThemes.h"
#include "themes/ThemeManager.h"
#include "RosterScene.h"

using namespace tagalong;

namespace {

// Runs its authored calls on request, as a trigger relay does.
class ActionProbe : public engine::Component {
public:
    engine::ActionList actionList;
    void ReadFields(engine::Fields& fields) override { fields.Read("actionList", actionList); }
};

// Keys and a door from the shipped object templates, characters from the shipped character
// templates, standing on a floor whose top is at y = 0, in the default theme.
class KeysAndDoorTest : public ::testing::Test, public tagalong::testing::RosterScene {
protected:
    KeysAndDoorTest() {
        RegisterThemeComponents();
        scene.Instantiate(scene.Context().Templates().Load("templates/managers/ThemeManager.json"));
        levels->LevelsSettingsDef = &scene.Context().Assets().Load<LevelsSettingsDef>("settings/LevelsSettingsDef.json");
        Block({0, -1}, {60, 2});
        keyClaims = GameScreenEvents::KeyClaimedEvent.Subscribe([this](auto&) { ++claims; });
        entries = GameScreenEvents::CharacterEnteredDoorEvent.Subscribe([this](Character* c) { entered.push_back(c); });
    }

    Character& Bot(float x) { return Spawn<Character>("templates/characters/moss.json", {x, 0.5f}); }
    engine::SceneObject& Place(const char* object, engine::Vec2 at) {
        return scene.Instantiate(scene.Context().Templates().Load(std::string("templates/objects/") + object + ".json"),
                                 {at.x, at.y, 0}, 0);
    }
    const engine::Sprite* DoorSprite(const engine::SceneObject& door) const {
        return door.GetComponent<engine::SpriteRenderer>()->sprite;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            scene.RunStarts();
            scene.RunPhysicsStep();
        }
    }

    int claims = 0;
    // Keeps one entry for each report, repeats included, so its size counts reports and not
    // characters.
    std::vector<Character*> entered;
    // Declared after the counter and the list that their handlers write to, so the subscriptions
    // are dropped first.
    engine::Subscription keyClaims, entries;
};

}  // namespace

TEST_F(KeysAndDoorTest, TwoCharactersEnteringAKeyInOneStepMakeOneClaimAndTheKeyFollowsItsClaimer) {
    engine::SceneObject& key = Place("Key", {0, 0.5f});
    // The two characters stand 0.2 to either side of the key, so a single step finds both touching
    // it.
    Character& first = Bot(-0.2f);
    Bot(0.2f);
    Steps(1);
    EXPECT_EQ(claims, 1);
    const ClaimKeyCommand& command = *key.GetComponent<ClaimKeyCommand>();
    ASSERT_TRUE(command.IsClaimed());
    EXPECT_EQ(command.GetClaimer(), &first.Owner()) << "the first character the step reports";

    // KeyOffset (0, 0.6) at sensitivity 25 rests the key 0.6 / (25 x 0.02) = 1.2 above the claimer.
    first.Owner().SetPosition({4, 0.5f, 0});
    // At 0.02 seconds a step this is three seconds, enough for the key to catch up with a claimer
    // that jumped about four units away.
    Steps(150);
    EXPECT_EQ(claims, 1) << "later contacts are ignored";
    EXPECT_NEAR(key.Position().x, first.Owner().Position().x, 0.05f);
    EXPECT_NEAR(key.Position().y, first.Owner().Position().y + 1.2f, 0.05f);

    first.Destroy();
    // The claimer is gone after this frame end, and the key reacts to that in the next step. No
    // frame ends after that step, so the key reference can still be read.
    EndFrame();
    Steps(1);
    EXPECT_TRUE(key.IsDestroyed()) << "the key leaves with its claimer";
}

TEST_F(KeysAndDoorTest, TheDoorOpensOnAllKeysAndReportsACharacterAlreadyInside) {
    engine::SceneObject& door = Place("Door", {3, 0});
    const engine::Sprite* closed = DoorSprite(door);
    Character& bot = Bot(3);
    Steps(10);
    EXPECT_TRUE(entered.empty()) << "a closed door reports no one";
    EXPECT_EQ(DoorSprite(door), closed);

    GameScreenEvents::AllKeysClaimedEvent.Raise();
    EXPECT_EQ(DoorSprite(door), &engine::SpriteLibrary::Get(scene.Context(), "art/objects.json#door_open")) << "the theme's open door";
    Steps(1);
    ASSERT_EQ(entered.size(), 1u) << "reported while it stays, without leaving and entering again";
    EXPECT_EQ(entered[0], &bot);
    Steps(2);
    EXPECT_EQ(entered.size(), 3u) << "on every step it stands in the door";

    GameScreenEvents::AllCharactersEnteredDoor.Raise();
    EXPECT_EQ(DoorSprite(door), &engine::SpriteLibrary::Get(scene.Context(), "art/objects.json#door_finished"));
}

TEST_F(KeysAndDoorTest, DestroyObjectCommandRemovesItsObjectWhenAnActionListCallsIt) {
    engine::ComponentRegistry::Register<ActionProbe>("ActionProbe");
    const engine::ObjectTemplate level(
        nlohmann::json::parse(R"({"name": "Room", "children": [
            {"name": "Barrier", "id": "Barrier", "components": [{"type": "DestroyObjectCommand"}]},
            {"name": "Relay", "components": [{"type": "ActionProbe",
               "actionList": [{"target": {"id": "Barrier"}, "operation": "Execute"}]}]}]})"),
        "levels/room.json", scene.Context());
    engine::SceneObject& room = scene.Instantiate(level, {0, 0, 0}, 0);
    engine::SceneObject* barrier = room.FindChild("Barrier");
    ASSERT_NE(barrier, nullptr);
    room.FindChild("Relay")->GetComponent<ActionProbe>()->actionList.Invoke();
    EXPECT_TRUE(barrier->IsDestroyed());
    room.FindChild("Relay")->GetComponent<ActionProbe>()->actionList.Invoke();   // a destroyed target is skipped
}
