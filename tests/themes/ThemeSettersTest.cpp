#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ThemeTestScene.h"
#include "core/RegisterCore.h"
#include "engine/scene/EngineContext.h"
#include "engine/gui/Image.h"
#include "engine/gui/TextLabel.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TileMap.h"
#include "engine/scene/ObjectTemplate.h"
#include "themes/TilemapThemeSetter.h"

using namespace tagalong;
using namespace tagalong::testing;
using Id = PlatformThemeDef::PlatformId;

namespace {

class ThemeSettersTest : public ThemeTestScene {
protected:
    ThemeSettersTest() { RegisterCoreComponents(); }

    engine::SceneObject& Place(const std::string& json) {
        templates.push_back(std::make_unique<engine::ObjectTemplate>(nlohmann::json::parse(json), "test/setter.json", scene.Context()));
        return scene.Instantiate(*templates.back());
    }

    // Held by pointer so that a template keeps its address when a later Place() makes the vector
    // grow.
    std::vector<std::unique_ptr<engine::ObjectTemplate>> templates;
};

// Null becomes "none", so an empty cell and an empty theme slot compare equal, and a failed check
// prints a readable reference instead of an address.
std::string Describe(const engine::Sprite* sprite) { return sprite ? sprite->reference : "none"; }
std::string Describe(const engine::Font* font) { return font ? font->Path() : "none"; }
// All four channels go into the text, so a background that differs in alpha alone still counts as
// different.
std::string Describe(engine::Color c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

}  // namespace

// Each setter takes the current theme at its own start (here, created after the start switch, as
// in a level cloned later) and follows every switch after that.
TEST_F(ThemeSettersTest, EachSetterAppliesTheCurrentThemeAtItsStartAndEverySwitch) {
    ThemeManager::ChooseStartTheme(ThemeId::First);
    scene.Instantiate(scene.Context().Templates().Load("templates/managers/ThemeManager.json"));
    scene.RunStarts();
    const auto& night = scene.Context().Assets().Load<ThemeDef>("defs/themes/first/theme.json");
    const auto& meadow = scene.Context().Assets().Load<ThemeDef>("defs/themes/default/theme.json");
    ASSERT_EQ(ThemeManager::Instance(&scene)->GetCurrentTheme(), &night);

    struct Case {
        const char* json;
        std::function<std::string(engine::SceneObject&)> shown;
        std::function<std::string(const ThemeDef&)> expected;
    };
    const Case cases[] = {
        {R"({"name": "Camera", "components": [{"type": "Camera"}, {"type": "CameraThemeSetter"}]})",
         [](engine::SceneObject& o) { return Describe(o.GetComponent<engine::Camera>()->backgroundColor); },
         [](const ThemeDef& t) { return Describe(t.BackgroundColor); }},
        {R"({"name": "Jump", "components": [{"type": "Image"}, {"type": "ImageThemeSetter", "UIElementId": "JumpControlButtonSprite"}]})",
         [](engine::SceneObject& o) { return Describe(o.GetComponent<engine::Image>()->sprite); },
         [](const ThemeDef& t) { return Describe(t.UIThemeDef->JumpControlButtonSprite); }},
        {R"({"name": "Barrier", "components": [{"type": "SpriteRenderer"}, {"type": "SpriteThemeSetter", "ObjectID": "Barier"}]})",
         [](engine::SceneObject& o) { return Describe(o.GetComponent<engine::SpriteRenderer>()->sprite); },
         [](const ThemeDef& t) { return Describe(t.ObjectsThemeDef->BarierSprite); }},
        {R"({"name": "Title", "components": [{"type": "TextLabel", "text": "1-2"}, {"type": "TextThemeSetter", "fontId": "Second"}]})",
         [](engine::SceneObject& o) { return Describe(o.GetComponent<engine::TextLabel>()->font); },
         [](const ThemeDef& t) { return Describe(t.UIThemeDef->FontSecond); }},
        {R"({"name": "Ground", "components": [
              {"type": "TileMap", "tiles": {"t": "art/tiles_default.json#GroundTopTile", "f": "art/tiles_default.json#BackgroundTile"},
               "rows": ["tt.t", "ffff"]},
              {"type": "TilemapThemeSetter", "CurrentPlatformThemeDef": "defs/themes/default/platforms.json"}]})",
         [](engine::SceneObject& o) {
             auto* map = o.GetComponent<engine::TileMap>();
             std::string cells;
             for (int y = 0; y < map->Height(); ++y)
                 for (int x = 0; x < map->Width(); ++x) cells += Describe(map->GetTile(x, y)) + " ";
             return cells;
         },
         [](const ThemeDef& t) {
             const std::string fill = Describe(t.PlatformThemeDef->BackgroundTile) + " ";
             const std::string top = Describe(t.PlatformThemeDef->GroundTopTile) + " ";
             return fill + fill + fill + fill + top + top + "none " + top;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        engine::SceneObject& object = Place(c.json);
        scene.RunStarts();
        EXPECT_EQ(c.shown(object), c.expected(night));
        ThemeEvents::SwitchThemeEvent.Raise(ThemeId::Default);
        EXPECT_EQ(c.shown(object), c.expected(meadow));
        ThemeEvents::SwitchThemeEvent.Raise(ThemeId::First);
        EXPECT_EQ(c.shown(object), c.expected(night));
        EXPECT_NE(c.expected(night), c.expected(meadow)) << "the two looks differ here";
    }
}

TEST_F(ThemeSettersTest, AnImageSetterTakesOnlySprites) {
    // "Font" is a real member of the enumeration, but its entry holds a font. The refusal comes
    // while the object is being built, before any start.
    EXPECT_THROW(Place(R"({"name": "Bad", "components": [{"type": "Image"}, {"type": "ImageThemeSetter", "UIElementId": "Font"}]})"),
                 engine::ContentError);
    // The number 0 in place of a name is refused at the same point.
    EXPECT_THROW(Place(R"({"name": "Bad", "components": [{"type": "Image"}, {"type": "ImageThemeSetter", "UIElementId": 0}]})"),
                 engine::ContentError);
}

// Tile maps painted with one theme's tiles and repainted with another's, cell by cell.
class TileSwapTest : public ThemeTestScene {
protected:
    // The tests tell these apart by address only, so any of them may go into any slot, whatever
    // its art is called.
    const engine::Sprite* a = Art("art/tiles_default.json#GroundLeftTile");
    const engine::Sprite* b = Art("art/tiles_default.json#GroundRightTile");
    const engine::Sprite* c = Art("art/tiles_default.json#GroundTopTile");
    const engine::Sprite* d = Art("art/tiles_default.json#GroundDownTile");
    const engine::Sprite* e = Art("art/tiles_default.json#BackgroundTile");

    // Slots a test leaves alone stay empty. The tests fill them before calling Map(), which starts
    // the manager on these themes.
    CodeTheme painted{ThemeId::Default};
    CodeTheme next{ThemeId::First};

    // A one-row map of the given tiles, with its setter, the manager on the painted theme, started.
    engine::TileMap& Map(std::vector<const engine::Sprite*> cells) {
        engine::SceneObject& object = scene.CreateObject("Map");
        auto& map = object.AddComponent<engine::TileMap>();
        map.Resize(static_cast<int>(cells.size()), 1);
        for (size_t x = 0; x < cells.size(); ++x) map.SetTile(static_cast<int>(x), 0, cells[x]);
        auto setter = std::make_unique<TilemapThemeSetter>();
        // Tells the setter which tiles the cells hold now; a switch finds the cells to replace by
        // these old tiles.
        setter->CurrentPlatformThemeDef = &painted.platforms;
        object.AddComponent(std::move(setter));
        // Unlike in the JSON cases, the manager arrives after the setter and both start in the
        // same RunStarts() pass.
        AddManager({&painted.theme, &next.theme}, ThemeId::Default);
        scene.RunStarts();
        return map;
    }
    // Reads y = 0 only, which is the whole map because Map() makes it one cell high. Empty cells
    // come back as null.
    static std::vector<const engine::Sprite*> Row(const engine::TileMap& map) {
        std::vector<const engine::Sprite*> row;
        for (int x = 0; x < map.Width(); ++x) row.push_back(map.GetTile(x, 0));
        return row;
    }
    using Tiles = std::vector<const engine::Sprite*>;
};

// A cell stores just its tile, so nothing tells whether identifier 0 or 5 painted it. Both match
// a, one offering b and the other c; the lower identifier decides, and {a, a, empty} becomes {b,
// b, empty}.
TEST_F(TileSwapTest, TwoIdentifiersSharingATileTakeTheLowerIdentifiersNewTile) {
    painted.platforms.GroundLeftTile = a;       // identifier 0
    painted.platforms.CornerTopRightTile = a;   // identifier 5
    next.platforms.GroundLeftTile = b;
    next.platforms.CornerTopRightTile = c;
    engine::TileMap& map = Map({a, a, nullptr});
    ThemeEvents::SwitchThemeEvent.Raise(ThemeId::First);
    EXPECT_EQ(Row(map), (Tiles{b, b, nullptr}));
}

// The new tile of identifier 2 is the old tile of identifier 7: the cells written for 2 keep it.
TEST_F(TileSwapTest, ACellIsSwappedOnceEvenWhenItsNewTileIsAnotherIdentifiersOldOne) {
    painted.platforms.GroundTopTile = a;        // identifier 2
    painted.platforms.CornerDownRightTile = b;  // identifier 7
    next.platforms.GroundTopTile = b;
    next.platforms.CornerDownRightTile = c;
    // The swaps are a to b and b to c. Applied one after the other over the whole map they would
    // chain and leave {c, c, c}; matching each cell once against its old tile gives {b, c, b}.
    engine::TileMap& map = Map({a, b, a});
    ThemeEvents::SwitchThemeEvent.Raise(ThemeId::First);
    EXPECT_EQ(Row(map), (Tiles{b, c, b}));
}

TEST_F(TileSwapTest, ASecondApplicationOfTheSameThemeSwapsNothing) {
    painted.platforms.GroundTopTile = a;
    painted.platforms.CornerDownRightTile = b;
    next.platforms.GroundTopTile = b;
    next.platforms.CornerDownRightTile = c;
    engine::TileMap& map = Map({a, b, d});
    ThemeEvents::SwitchThemeEvent.Raise(ThemeId::First);
    // The cells now hold {b, c, d}. Matching them against the painted theme again would turn b
    // into c, so a repeated switch must not start from the old tiles.
    ThemeEvents::SwitchThemeEvent.Raise(ThemeId::First);
    EXPECT_EQ(Row(map), (Tiles{b, c, d}));
}

TEST_F(TileSwapTest, TheThemeTheMapIsPaintedWithAndTilesBothThemesShareChangeNothing) {
    painted.platforms.GroundTopTile = a;
    painted.platforms.BackgroundTile = e;
    next.platforms.GroundTopTile = c;
    next.platforms.BackgroundTile = e;   // the same tile in both: no swap
    // The tile d belongs to neither theme, so it has to survive both the start and the switch.
    engine::TileMap& map = Map({a, e, d});
    EXPECT_EQ(Row(map), (Tiles{a, e, d})) << "the start applied the painted theme";
    ThemeEvents::SwitchThemeEvent.Raise(ThemeId::First);
    EXPECT_EQ(Row(map), (Tiles{c, e, d}));
}

// An empty slot of the painted theme matches no cell, so empty cells stay empty; an empty slot of
// the new theme empties the cells of its old tile.
TEST_F(TileSwapTest, EmptySlotsNeverFillEmptyCells) {
    painted.platforms.GroundTopTile = a;
    next.platforms.GroundTopTile = nullptr;
    next.platforms.GroundDownTile = d;   // painted has no GroundDownTile
    // GroundDownTile is empty in the painted theme and d in the next. If null counted as an old
    // tile, the middle cell would turn into d. The first cell loses a because its new slot is
    // empty, and b, unknown to both themes, stays.
    engine::TileMap& map = Map({a, nullptr, b});
    ThemeEvents::SwitchThemeEvent.Raise(ThemeId::First);
    EXPECT_EQ(Row(map), (Tiles{nullptr, nullptr, b}));
}
