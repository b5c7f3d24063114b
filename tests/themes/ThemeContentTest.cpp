#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ThemeTestScene.h"
#include "characters/BotController.h"
#include "characters/PlayerController.h"
#include "core/RegisterCore.h"
#include "engine/scene/EngineContext.h"
#include "engine/render/Animator.h"
#include "engine/render/Font.h"
#include "engine/scene/ObjectTemplate.h"

using namespace tagalong;
using namespace tagalong::testing;

namespace {

class ThemeContentTest : public ThemeTestScene {
protected:
    // Runs before each test body, so the component types are registered before a template that
    // names them is loaded.
    ThemeContentTest() { RegisterCoreComponents(); }
};

// The palette a character template draws its frames in.
std::string PaletteOf(const engine::ObjectTemplate& character) {
    // A missing sprite or animator gives a text that equals neither expected palette. Returning ""
    // would pass for the default theme, whose palette is the empty name.
    const engine::SceneObject* sprite = character.Root().FindChild("Sprite");
    const engine::Animator* animator = sprite ? sprite->GetComponent<engine::Animator>() : nullptr;
    return animator ? animator->palette : "<no animator>";
}

}  // namespace

// Loading a theme resolves every sprite and font it names (or fails naming the file and field);
// here every field must also be set, and each look keep to its own palette.
TEST_F(ThemeContentTest, BothThemesOfTheCatalogueFillEveryField) {
    engine::EngineContext context;
    const auto& catalogue = context.Templates().Load("templates/managers/ThemeManager.json");
    const ThemeManager* manager = catalogue.Root().GetComponent<ThemeManager>();
    ASSERT_NE(manager, nullptr);
    std::set<ThemeId> ids;
    for (const ThemeDef* theme : manager->ThemeDefs) ids.insert(theme->ThemeId);
    EXPECT_EQ(ids, (std::set<ThemeId>{ThemeId::Default, ThemeId::First}));

    for (const ThemeDef* theme : manager->ThemeDefs) {
        SCOPED_TRACE(theme->File());
        const std::string palette = theme->ThemeId == ThemeId::First ? "first" : "";
        ASSERT_NE(theme->PlayerController, nullptr);
        EXPECT_NE(theme->PlayerController->Root().GetComponent<PlayerController>(), nullptr);
        EXPECT_EQ(PaletteOf(*theme->PlayerController), palette);
        EXPECT_GE(theme->BotControllers.size(), 3u);
        for (const engine::ObjectTemplate* bot : theme->BotControllers) {
            EXPECT_NE(bot->Root().GetComponent<BotController>(), nullptr) << bot->File();
            EXPECT_EQ(PaletteOf(*bot), palette) << bot->File();
        }
        EXPECT_NE(theme->BackgroundColor, engine::Color::Black());

        theme->Initialize();
        const UIThemeDef& ui = *theme->UIThemeDef;
        for (int m = 1; m <= 8; ++m)
            EXPECT_TRUE(ui.GetUIElement(static_cast<UIThemeDef::UIElement>(m)).IsSprite()) << "UI element " << m;
        for (const engine::Font* font : {ui.Font, ui.FontSecond}) {
            ASSERT_NE(font, nullptr);
            EXPECT_TRUE(font->Usable()) << font->Path();
        }
        EXPECT_TRUE(ui.Font->Covers(engine::Font::GAME_TEXT)) << "the first font writes the game's own text";
        for (int m = 0; m <= 6; ++m)
            EXPECT_TRUE(theme->ObjectsThemeDef->GetObject(static_cast<ObjectsThemeDef::Objects>(m)).IsSprite()) << "object " << m;
        EXPECT_NE(theme->ObjectsThemeDef->ClosedDoorStarSprite, nullptr);
        for (const auto& [id, tile] : theme->PlatformThemeDef->Platforms())
            EXPECT_TRUE(tile.IsSprite()) << PlatformThemeDef::NameOf(id);
    }
}

// A level painted with the meadow's tiles changes every tile at night, and back.
TEST_F(ThemeContentTest, TheTwoLooksShareNoPlatformTile) {
    engine::EngineContext context;
    const auto& meadow = context.Assets().Load<PlatformThemeDef>("defs/themes/default/platforms.json");
    const auto& night = context.Assets().Load<PlatformThemeDef>("defs/themes/first/platforms.json");
    std::set<const engine::Sprite*> tiles;
    for (int i = 0; i < PlatformThemeDef::PLATFORM_COUNT; ++i) {
        const auto id = static_cast<PlatformThemeDef::PlatformId>(i);
        tiles.insert(meadow.Tile(id));
        tiles.insert(night.Tile(id));
    }
    EXPECT_EQ(tiles.size(), size_t(2 * PlatformThemeDef::PLATFORM_COUNT));
}
