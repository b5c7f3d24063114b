#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>
#include <string>

#include "GameContentScene.h"
#include "characters/BotController.h"
#include "characters/PlayerController.h"
#include "engine/scene/EngineContext.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ObjectTemplate.h"

using namespace tagalong;
using tagalong::testing::UseGameContent;

namespace {

TEST(CharacterContent, PlayerAndBotTemplatesBuildWithTheirSettingsSpriteAndAnimator) {
    engine::EngineContext context;
    UseGameContent();
    const char* bots[] = {"templates/characters/pip.json", "templates/characters/moss.json",
                          "templates/characters/ember.json"};
    std::set<std::string> names;
    const engine::SceneObject& player = context.Templates().Load("templates/characters/player.json").Root();
    names.insert(player.Name());
    ASSERT_NE(player.GetComponent<PlayerController>(), nullptr);
    EXPECT_NE(player.GetComponent<PlayerController>()->PlatformControllerSettings, nullptr);
    for (const char* file : bots) {
        SCOPED_TRACE(file);
        const engine::SceneObject& root = context.Templates().Load(file).Root();
        names.insert(root.Name());
        const auto* bot = root.GetComponent<BotController>();
        ASSERT_NE(bot, nullptr);
        EXPECT_NE(bot->BotSettings, nullptr);
        EXPECT_NE(bot->CharacterSettings, nullptr);
        // The sprite hangs from the feet, half a unit below the character's centre.
        const engine::SceneObject* sprite = root.FindChild("Sprite");
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->LocalPosition(), (engine::Vec3{0, -0.5f, 0}));
        EXPECT_EQ(bot->Animator.Get(), sprite->GetComponent<engine::Animator>());
        EXPECT_NE(sprite->GetComponent<engine::SpriteRenderer>(), nullptr);
    }
    EXPECT_EQ(names.size(), 4u);
}

// The roster spawns the player first, and ties in sorting order draw in creation order: the player
// is in front of every bot only when it sorts above them all, in every look.
TEST(CharacterContent, ThePlayerIsDrawnInFrontOfTheBots) {
    engine::EngineContext context;
    UseGameContent();
    struct Look {
        const char* player;
        std::vector<const char*> bots;
    };
    const Look looks[] = {
        {"templates/characters/player.json", {"templates/characters/pip.json", "templates/characters/moss.json", "templates/characters/ember.json"}},
        {"templates/characters/first/player.json",
         {"templates/characters/first/pip.json", "templates/characters/first/moss.json", "templates/characters/first/ember.json"}},
    };
    auto orders = [&context](const char* file) {
        std::vector<engine::SpriteRenderer*> renderers;
        context.Templates().Load(file).Root().GetComponentsInChildren(renderers, true);
        std::vector<int> sorting;
        for (const auto* r : renderers) sorting.push_back(r->sortingOrder);
        return sorting;
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.player);
        const std::vector<int> player = orders(look.player);
        ASSERT_FALSE(player.empty());
        for (const char* bot : look.bots)
            for (int order : orders(bot)) EXPECT_LT(order, *std::min_element(player.begin(), player.end())) << bot;
    }
}

TEST(CharacterContent, CharacterWithoutMovementSettingsIsAContentErrorNamingTheField) {
    engine::EngineContext context;
    UseGameContent();
    try {
        engine::ObjectTemplate bad(nlohmann::json::parse(R"({"name": "Nameless",
            "components": [{"type": "BotController", "CharacterSettings": "defs/characters/bot.json",
                            "BotSettings": "defs/characters/bot.json"}]})"),
                                   "templates/characters/nameless.json", context);
        FAIL() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_STREQ(e.what(),
                     "templates/characters/nameless.json: object 'Nameless': field 'PlatformControllerSettings': "
                     "a movement settings asset is required");
    }
}

}  // namespace
