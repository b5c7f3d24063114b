#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/scene/EngineContext.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TileMap.h"
#include "engine/scene/ObjectTemplate.h"

using namespace engine;
using rendertest::CountPixels;
using rendertest::DrawnScene;

namespace {
// These must equal the palette entries in TILES, because pixels are compared exactly: c8 is 200,
// 80 is 128 and fa is 250.
constexpr Color GRASS{0, 200, 0, 255};
constexpr Color STONE{128, 128, 128, 255};
constexpr Color SNOW{250, 250, 250, 255};

const char* TILES = R"({"type": "PixelArt", "pixelsPerUnit": 2,
    "palettes": {"day": {"g": "#00c800", "s": "#808080", "w": "#fafafa"}},
    "sprites": {"grass": {"rows": ["gg", "gg"]}, "stone": {"rows": ["ss", "ss"]}, "snow": {"rows": ["ww", "ww"]},
                "corner": {"rows": ["gs", "ss"]}}})";

struct TileScene : DrawnScene {
    TileScene() : DrawnScene({160, 90}, 9) {
        content.Write("art/tiles.json", TILES);
        grass = &SpriteLibrary::Get(scene.Context(), "art/tiles.json#grass");
        stone = &SpriteLibrary::Get(scene.Context(), "art/tiles.json#stone");
        snow = &SpriteLibrary::Get(scene.Context(), "art/tiles.json#snow");
    }
    // A 4x3 map whose bottom left cell sits at the world origin (screen 80, 45).
    TileMap& Map(const std::vector<std::string>& rows) {
        SceneObject& o = scene.CreateObject("Map");
        TileMap& map = o.AddComponent<TileMap>();
        map.Resize(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t x = 0; x < rows[r].size(); ++x) {
                const char k = rows[r][x];
                map.SetTile(static_cast<int>(x), static_cast<int>(rows.size() - 1 - r),
                            k == 'g' ? grass : k == 's' ? stone : k == 'w' ? snow : nullptr);
            }
        return map;
    }
    // The colour drawn in cell (x, y) of a map at the origin.
    Color Cell(int x, int y) const { return display.PixelAt(80 + x * 10 + 5, 45 - y * 10 - 5); }
    rendertest::TempContent content;
    const Sprite *grass, *stone, *snow;
};
}  // namespace

TEST(TileMap, DrawsEveryCellInItsPlace) {
    TileScene s;
    s.Map({"g..s", "gsgs", "gggg"});
    s.Frame();
    // Cell (0, 2) is sampled at pixel (85, 20), its middle, away from the edges it shares with its
    // neighbours.
    EXPECT_EQ(s.Cell(0, 2), GRASS);
    EXPECT_EQ(s.Cell(1, 2), DrawnScene::BACKGROUND);
    EXPECT_EQ(s.Cell(3, 2), STONE);
    EXPECT_EQ(s.Cell(1, 1), STONE);
    // The rows hold 1, 2 and 4 grass tiles, 7 in all, and 1, 2 and 0 stones. The box is the whole
    // map, 4x3 cells of 10 pixels, with its top at 45 - 30 = 15.
    EXPECT_EQ(CountPixels(s.display, {80, 15, 40, 30}, GRASS), 7 * 100);
    EXPECT_EQ(CountPixels(s.display, {80, 15, 40, 30}, STONE), 3 * 100);
}

TEST(TileMap, SwapChangesExactlyTheSwappedCells) {
    TileScene s;
    TileMap& map = s.Map({"g..s", "gsgs", "gggg"});
    // The return value is the number of cells changed, here each of the 7 grass cells.
    EXPECT_EQ(map.SwapTile(s.grass, s.snow), 7);
    s.Frame();
    EXPECT_EQ(CountPixels(s.display, {80, 15, 40, 30}, SNOW), 7 * 100);
    EXPECT_EQ(CountPixels(s.display, {80, 15, 40, 30}, GRASS), 0);
    EXPECT_EQ(CountPixels(s.display, {80, 15, 40, 30}, STONE), 3 * 100);
    // The two empty cells must stay empty: together with 7 snow and 3 stone cells they account for
    // all 12.
    EXPECT_EQ(CountPixels(s.display, {80, 15, 40, 30}, DrawnScene::BACKGROUND), 2 * 100);
    for (int x : {1, 3}) EXPECT_EQ(map.GetTile(x, 1), s.stone);
    EXPECT_EQ(map.GetTile(1, 2), nullptr);
}

TEST(TileMap, LaterSwapsActOnCellsEarlierSwapsWrote) {
    TileScene s;
    TileMap& map = s.Map({"gs"});
    map.SwapTile(s.grass, s.stone);   // both cells are stone now
    map.SwapTile(s.stone, s.snow);
    // Had the second swap looked at the map as first written, it would have found one stone and
    // the count would be 1.
    EXPECT_EQ(map.CountTile(s.snow), 2);
}

TEST(TileMap, SwapWithAnEmptyTile) {
    TileScene s;
    TileMap& map = s.Map({"g.s"});
    EXPECT_EQ(map.SwapTile(nullptr, s.snow), 1);   // fills the empty cell
    EXPECT_EQ(map.SwapTile(s.grass, nullptr), 1);  // empties the grass cell
    // One cell does hold stone, so a zero shows that changed cells are counted, not matching ones.
    EXPECT_EQ(map.SwapTile(s.stone, s.stone), 0);
    EXPECT_EQ(map.GetTile(0, 0), nullptr);
    EXPECT_EQ(map.GetTile(1, 0), s.snow);
    EXPECT_EQ(map.GetTile(2, 0), s.stone);
}

TEST(TileMap, NeighbouringTilesLeaveNoSeamsAtAnyScale) {
    // 7 units on 100 pixels: cell edges fall between pixels, yet a full map covers everything.
    for (float worldHeight : {7.f, 9.3f, 11.1f, 13.7f}) {
        SCOPED_TRACE(worldHeight);
        TileScene s;
        // None of these heights gives whole pixels per unit; 9.3, for example, gives 90 / 9.3,
        // about 9.68. The camera and map offsets shift the cell edges further off the pixel grid.
        s.camera->worldHeight = worldHeight;
        s.camera->Owner().SetPosition({0.37f, 0.61f, 0});
        TileMap& map = s.Map(std::vector<std::string>(20, std::string(40, 'g')));
        // The map now spans x -20.3 to 19.7 and y -10.2 to 9.8. The largest view, 13.7 units high
        // and about 24.4 wide around (0.37, 0.61), stays inside it, so a background pixel can only
        // be a seam.
        map.Owner().SetPosition({-20.3f, -10.2f, 0});
        s.Frame();
        EXPECT_EQ(CountPixels(s.display, {0, 0, 160, 90}, GRASS), 160 * 90);
    }
}

TEST(TileMap, ReadsAuthoredRows) {
    TileScene s;
    ObjectTemplate t(nlohmann::json::parse(R"({"name": "Level", "components": [{"type": "TileMap",
        "tiles": {"g": "art/tiles.json#grass", "s": "art/tiles.json#stone"},
        "rows": ["s..", "ggg"], "sortingOrder": -3}]})"),
                     "levels/test.json", s.scene.Context());
    SceneObject& level = s.scene.Instantiate(t);
    TileMap* map = level.GetComponent<TileMap>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Width(), 3);
    EXPECT_EQ(map->Height(), 2);
    EXPECT_EQ(map->GetTile(0, 1), s.stone);
    EXPECT_EQ(map->GetTile(1, 1), nullptr);
    EXPECT_EQ(map->GetTile(2, 0), s.grass);
    EXPECT_EQ(map->sortingOrder, -3);
}

TEST(TileMap, UndefinedTileKeyNamesTheRowAndKey) {
    engine::EngineContext context;
    TileScene s;
    try {
        ObjectTemplate t(nlohmann::json::parse(R"({"name": "Level", "components": [{"type": "TileMap",
            "tiles": {"g": "art/tiles.json#grass"}, "rows": ["g", "x"]}]})"),
                         "levels/test.json", context);
        FAIL() << "an undefined key was accepted";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(),
                     "levels/test.json: object 'Level': field 'rows': row 2 uses tile key 'x' that \"tiles\" does not define");
    }
}

// A tile turned as Tiled flips it: the grass corner of "corner" (top left) moves to the flipped side.
TEST(TileMap, DrawsTurnedTilesTurned) {
    TileScene s;
    ObjectTemplate t(nlohmann::json::parse(R"({"name": "Level", "components": [{"type": "TileMap",
        "tiles": {"a": "art/tiles.json#corner",
                  "x": {"sprite": "art/tiles.json#corner", "flipX": true},
                  "y": {"sprite": "art/tiles.json#corner", "flipY": true},
                  "b": {"sprite": "art/tiles.json#corner", "flipX": true, "flipY": true}},
        "rows": ["axyb"]}]})"),
                     "levels/test.json", s.scene.Context());
    SceneObject& level = s.scene.Instantiate(t);
    EXPECT_EQ(level.GetComponent<TileMap>()->GetFlip(3, 0), TileMap::FlipX | TileMap::FlipY);
    s.Frame();
    // Each cell is 10 pixels; a sprite pixel is 5. Sample the middle of each quarter.
    auto quarter = [&](int cell, int qx, int qy) { return s.display.PixelAt(80 + cell * 10 + 2 + qx * 5, 35 + 2 + qy * 5); };
    struct Case {
        int cell, grassX, grassY;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 1, 1}};
    for (const Case& c : cases)
        for (int qy = 0; qy < 2; ++qy)
            for (int qx = 0; qx < 2; ++qx)
                EXPECT_EQ(quarter(c.cell, qx, qy), qx == c.grassX && qy == c.grassY ? GRASS : STONE)
                    << "cell " << c.cell << ", quarter " << qx << "," << qy;
}

TEST(TileMap, ATurnedTileNamesItsBadField) {
    engine::EngineContext context;
    TileScene s;
    try {
        ObjectTemplate t(nlohmann::json::parse(R"({"name": "Level", "components": [{"type": "TileMap",
            "tiles": {"g": {"sprite": "art/tiles.json#grass", "flipZ": true}}, "rows": ["g"]}]})"),
                         "levels/test.json", context);
        FAIL() << "an unknown flip was accepted";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "levels/test.json: object 'Level': field 'tiles.g.flipZ': a tile has only sprite, flipX and flipY");
    }
}

// A layer with parallax scrolls slower (or faster) than the world: with the camera 3 units to the
// right, a cell at the origin is seen 3 units left of the middle at factor 1, 1.5 at 0.5, and not
// moved at all at 0, where it stays on the screen.
TEST(TileMap, ParallaxScrollsTheDrawingAgainstTheCamera) {
    for (const auto& [factor, left] : {std::pair{1.f, 50}, std::pair{0.5f, 65}, std::pair{0.f, 80}}) {
        SCOPED_TRACE(factor);
        TileScene s;
        s.camera->Owner().SetPosition({3, 0, 0});
        TileMap& map = s.Map({"g"});
        map.parallax.factor = {factor, 1};
        s.Frame();
        EXPECT_EQ(CountPixels(s.display, {left, 35, 10, 10}, GRASS), 100);
        EXPECT_EQ(CountPixels(s.display, {0, 0, 160, 90}, GRASS), 100);
    }
}
