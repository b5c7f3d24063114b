/*
 * Checks the shipped character templates and the content error raised when a required setting is
 * absent. The first test loads the player and three bot templates and inspects their roots without
 * stepping a scene. The second builds a template from inline JSON and compares the whole error
 * text. Both call UseGameContent first, since component types and the content root must be in
 * place before a template is built.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GameContentScene.h"
#include "characters/BotController.h"
#include "characters/PlayerController.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ObjectTemplate.h"

using namespace tagalong;
using tagalong::testing::UseGameContent;

namespace {

TEST(CharacterContent, PlayerAndBotTemplatesBuildWithTheirSettingsSpriteAndAnimator) {
    UseGameContent();
    const char* bots[] = {"templates/characters/pip.json", "templates/characters/moss.json",
                          "templates/characters/ember.json"};
    // A set drops duplicates, so the final count of 4 holds only if the player and the three bots
    // all have different root names.
    std::set<std::string> names;
    const engine::SceneObject& player = engine::ObjectTemplate::Load("templates/characters/player.json").Root();
    names.insert(player.Name());
    // ASSERT rather than EXPECT, because the next line dereferences the component.
    ASSERT_NE(player.GetComponent<PlayerController>(), nullptr);
    EXPECT_NE(player.GetComponent<PlayerController>()->PlatformControllerSettings, nullptr);
    for (const char* file : bots) {
        SCOPED_TRACE(file);
        const engine::SceneObject& root = engine::ObjectTemplate::Load(file).Root();
        names.insert(root.Name());
        const auto* bot = root.GetComponent<BotController>();
        ASSERT_NE(bot, nullptr);
        EXPECT_NE(bot->BotSettings, nullptr);
        EXPECT_NE(bot->CharacterSettings, nullptr);
        // The sprite hangs from the feet, half a unit below the character's centre.
        const engine::SceneObject* sprite = root.FindChild("Sprite");
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->LocalPosition(), (engine::Vec3{0, -0.5f, 0}));
        // The bot's animator reference must resolve to the very component on the Sprite child, not
        // merely to some animator.
        EXPECT_EQ(bot->Animator.Get(), sprite->GetComponent<engine::Animator>());
        EXPECT_NE(sprite->GetComponent<engine::SpriteRenderer>(), nullptr);
    }
    EXPECT_EQ(names.size(), 4u);
}

TEST(CharacterContent, CharacterWithoutMovementSettingsIsAContentErrorNamingTheField) {
    UseGameContent();
    try {
        // The settings reference for movement is left out on purpose. The second argument is the
        // name that opens the error message.
        engine::ObjectTemplate bad(nlohmann::json::parse(R"({"name": "Nameless",
            "components": [{"type": "BotController", "CharacterSettings": "defs/characters/bot.json",
                            "BotSettings": "defs/characters/bot.json"}]})"),
                                   "templates/characters/nameless.json");
        // Reached only if the constructor did not throw.
        FAIL() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_STREQ(e.what(),
                     "templates/characters/nameless.json: object 'Nameless': field 'PlatformControllerSettings': "
                     "a movement settings asset is required");
    }
}

}  // namespace
