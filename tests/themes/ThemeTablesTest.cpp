#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ThemeTestScene.h"
#include "engine/scene/EngineContext.h"
#include "engine/render/Font.h"
#include "engine/scene/Asset.h"

using namespace tagalong;
using namespace tagalong::testing;
using Id = PlatformThemeDef::PlatformId;

namespace {
class ThemeTablesTest : public ThemeTestScene {};
}  // namespace

// Each member gives its own field: every field holds a different sprite, so a member wired to
// the wrong field shows.
TEST_F(ThemeTablesTest, EveryMemberOfTheUiAndObjectsTablesGivesItsOwnField) {
    engine::EngineContext context;
    const auto& ui = context.Assets().Load<UIThemeDef>("defs/themes/first/ui.json");
    ui.Initialize();
    using E = UIThemeDef::UIElement;
    const std::vector<std::pair<E, const engine::Sprite*>> uiCases = {
        {E::PauseButtonSprite, ui.PauseButtonSprite},   {E::RestartButtonSprite, ui.RestartButtonSprite},
        {E::LeftControlButtonSprite, ui.LeftControlButtonSprite}, {E::RightControlButtonSprite, ui.RightControlButtonSprite},
        {E::JumpControlButtonSprite, ui.JumpControlButtonSprite}, {E::SkipButtonSprite, ui.SkipButtonSprite},
        {E::PlayButtonSprite, ui.PlayButtonSprite},     {E::KeySprite, ui.KeySprite}};
    for (const auto& [member, field] : uiCases) {
        SCOPED_TRACE(static_cast<int>(member));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(ui.GetUIElement(member).AsSprite(), field);
    }
    EXPECT_EQ(ui.GetUIElement(E::Font).AsFont(), ui.Font);
    EXPECT_EQ(ui.GetUIElement(E::Font), ui.GetFont(UIThemeDef::FontId::First));
    EXPECT_EQ(ui.GetFont(UIThemeDef::FontId::Second).AsFont(), ui.FontSecond);
    EXPECT_NE(ui.Font, ui.FontSecond);

    const auto& objects = context.Assets().Load<ObjectsThemeDef>("defs/themes/first/objects.json");
    objects.Initialize();
    using O = ObjectsThemeDef::Objects;
    const std::vector<std::pair<O, const engine::Sprite*>> objectCases = {
        {O::ClosedDoor, objects.ClosedDoorSprite}, {O::OpenedDoor, objects.OpenedDoorSprite},
        {O::Barier, objects.BarierSprite},         {O::WhiteBlock, objects.WhiteBlockSprite},
        {O::Key, objects.KeySprite},               {O::NonPressedButton, objects.NonPressedButtonSprite},
        {O::PressedButton, objects.PressedButtonSprite}};
    for (const auto& [member, field] : objectCases) {
        SCOPED_TRACE(static_cast<int>(member));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(objects.GetObject(member).AsSprite(), field);
    }
}

TEST_F(ThemeTablesTest, PlatformsHoldEveryIdentifierInAscendingOrderEachWithTheTileOfItsName) {
    const auto& platforms = scene.Context().Assets().Load<PlatformThemeDef>("defs/themes/default/platforms.json");
    platforms.Initialize();
    platforms.Initialize();   // fresh tables each time, the same entries
    std::vector<int> order;
    for (const auto& [id, entry] : platforms.Platforms()) {
        order.push_back(static_cast<int>(id));
        const std::string name(PlatformThemeDef::NameOf(id));
        EXPECT_EQ(entry.AsSprite(), Art("art/tiles_default.json#" + name)) << name;
        EXPECT_EQ(PlatformThemeDef::IdOf(name), id) << name;
    }
    std::vector<int> expected;
    for (int i = 0; i < PlatformThemeDef::PLATFORM_COUNT; ++i) expected.push_back(i);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(PlatformThemeDef::IdOf("GroundTop"), std::nullopt);
}

TEST_F(ThemeTablesTest, AnEmptyFieldGivesAnEntryThatHoldsNothing) {
    CodeTheme theme{ThemeId::Default};
    theme.ui.KeySprite = Art("art/ui.json#key_icon");
    theme.platforms.GroundTopTile = Art("art/tiles_default.json#GroundTopTile");
    // Initializing the theme also builds the tables of its ui, objects and platforms, which the
    // lookups below depend on.
    theme.theme.Initialize();
    EXPECT_TRUE(theme.ui.GetUIElement(UIThemeDef::UIElement::PauseButtonSprite).IsEmpty());
    EXPECT_TRUE(theme.ui.GetFont(UIThemeDef::FontId::Second).IsEmpty());
    EXPECT_FALSE(theme.ui.GetUIElement(UIThemeDef::UIElement::KeySprite).IsEmpty());
    EXPECT_TRUE(theme.objects.GetObject(ObjectsThemeDef::Objects::Barier).IsEmpty());
    // One platform field is filled, yet the table has its full size: an empty field gets an entry
    // instead of being skipped.
    EXPECT_EQ(theme.platforms.Platforms().size(), size_t(PlatformThemeDef::PLATFORM_COUNT));
    EXPECT_TRUE(theme.platforms.GetObject(Id::PillarDotDownCorner).IsEmpty());
    EXPECT_FALSE(theme.platforms.GetObject(Id::GroundTopTile).IsEmpty());
}

// The same kinds of lookup fail in two ways: std::logic_error while the tables are unbuilt,
// std::out_of_range once they exist. The second type derives from the first, so the later checks
// are the stricter ones.
TEST_F(ThemeTablesTest, ALookupBeforeTheTablesAreBuiltOrOutsideTheEnumerationFails) {
    CodeTheme theme{ThemeId::Default};
    EXPECT_FALSE(theme.theme.IsInitialized());
    EXPECT_THROW(theme.ui.GetUIElement(UIThemeDef::UIElement::KeySprite), std::logic_error);
    EXPECT_THROW(theme.ui.GetFont(UIThemeDef::FontId::First), std::logic_error);
    EXPECT_THROW(theme.objects.GetObject(ObjectsThemeDef::Objects::Key), std::logic_error);
    EXPECT_THROW(theme.platforms.Platforms(), std::logic_error);
    theme.theme.Initialize();
    EXPECT_TRUE(theme.theme.IsInitialized());
    // A cast can produce a value that no member has, and the compiler lets it through, so the
    // lookup itself must check the range.
    EXPECT_THROW(theme.ui.GetUIElement(static_cast<UIThemeDef::UIElement>(9)), std::out_of_range);
    EXPECT_THROW(theme.ui.GetFont(static_cast<UIThemeDef::FontId>(2)), std::out_of_range);
    EXPECT_THROW(theme.objects.GetObject(static_cast<ObjectsThemeDef::Objects>(7)), std::out_of_range);
    EXPECT_THROW(theme.platforms.GetObject(static_cast<Id>(25)), std::out_of_range);
}
