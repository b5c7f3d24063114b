#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/scene/EngineContext.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TileMap.h"

using namespace engine;
using rendertest::CountPixels;
using rendertest::DrawnScene;

namespace {
constexpr Color WHITE = Color::White();
// One pixel per unit with the pivot in the corner: the square reaches one unit right and up from
// its object's position.
const char* ART = R"({"type": "PixelArt", "pixelsPerUnit": 1,
    "palettes": {"day": {"w": "#ffffff"}}, "sprites": {"unit": {"pivot": [0, 0], "rows": ["w"]}}})";
}  // namespace

TEST(Camera, BackgroundColourFillsWhatNothingCovers) {
    DrawnScene s({160, 90});
    rendertest::TempContent content;
    content.Write("art/unit.json", ART);
    SceneObject& o = s.scene.CreateObject("Unit");
    o.AddComponent<SpriteRenderer>().sprite = &SpriteLibrary::Get(s.scene.Context(), "art/unit.json#unit");
    s.camera->backgroundColor = Color{200, 100, 50, 255};
    s.Frame();
    EXPECT_EQ(CountPixels(s.display, {0, 0, 160, 90}, Color{200, 100, 50, 255}), 160 * 90 - 100);
    EXPECT_EQ(CountPixels(s.display, {80, 35, 10, 10}, WHITE), 100);
}

TEST(Camera, WithoutACameraTheFrameIsBlack) {
    DrawnScene s({160, 90});
    s.camera->SetEnabled(false);
    s.Frame();
    EXPECT_EQ(CountPixels(s.display, {0, 0, 160, 90}, Color::Black()), 160 * 90);
}

TEST(Camera, WorldHeightFillsThePictureWhateverItsShape) {
    // 4:3 to 20:9: the picture is always 9 units high, so one unit is height / 9 pixels.
    struct Case {
        SizeI size;
        int unitPixels;
    };
    rendertest::TempContent content;
    content.Write("art/unit.json", ART);
    for (const Case& c : {Case{{120, 90}, 10}, Case{{160, 90}, 10}, Case{{200, 90}, 10}, Case{{320, 180}, 20}}) {
        SCOPED_TRACE(testing::Message() << c.size.w << "x" << c.size.h);
        DrawnScene s(c.size, 9);
        SceneObject& o = s.scene.CreateObject("Unit");
        o.AddComponent<SpriteRenderer>().sprite = &SpriteLibrary::Get(s.scene.Context(), "art/unit.json#unit");
        s.Frame();
        EXPECT_EQ(CountPixels(s.display, {0, 0, c.size.w, c.size.h}, WHITE), c.unitPixels * c.unitPixels);
        EXPECT_EQ(s.display.PixelAt(c.size.w / 2, c.size.h / 2 - 1), WHITE);
    }
}

TEST(Camera, FollowsItsObject) {
    DrawnScene s({160, 90});
    rendertest::TempContent content;
    content.Write("art/unit.json", ART);
    SceneObject& o = s.scene.CreateObject("Unit");
    o.AddComponent<SpriteRenderer>().sprite = &SpriteLibrary::Get(s.scene.Context(), "art/unit.json#unit");
    s.camera->Owner().SetPosition({3, -2, -10});
    s.Frame();
    // The unit at the origin is 3 units left of and 2 units above the centre.
    EXPECT_EQ(CountPixels(s.display, {50, 15, 10, 10}, WHITE), 100);
}

TEST(Camera, ShapesOutsideTheSupportedRangeGetBars) {
    DrawnScene s({300, 90}, 9);   // 10:3 is wider than 20:9: bars left and right
    s.Frame();
    // At 90 high, 20:9 allows a width of 200; the other 100 columns are split into two bars of 50.
    EXPECT_EQ(CountPixels(s.display, {0, 0, 300, 90}, DrawnScene::BACKGROUND), 200 * 90);
    EXPECT_EQ(CountPixels(s.display, {0, 0, 50, 90}, Color::Black()), 50 * 90);
    EXPECT_EQ(CountPixels(s.display, {250, 0, 50, 90}, Color::Black()), 50 * 90);
}

TEST(Camera, WithBoundsNoPixelShowsPastThemAtAnyShapeAndASmallerMapIsZoomedIntoJustEnough) {
    // The bounds are filled with white unit tiles, so a background pixel is a pixel past their edges.
    struct Case {
        const char* name;
        SizeI size;
        WorldRect map;
        float shownHeight;   // world units from the bottom to the top of the picture
    };
    const Case cases[] = {
        {"4:3, a wide map", {120, 90}, {{0, 0}, {40, 12}}, 9},
        {"16:9, a wide map", {160, 90}, {{0, 0}, {40, 12}}, 9},
        {"20:9, a wide map", {200, 90}, {{0, 0}, {40, 12}}, 9},
        {"odd pixels, a map off the origin", {161, 91}, {{-3.5f, 2.25f}, {29.5f, 14.25f}}, 9},
        {"16:9, a map narrower than the picture", {160, 90}, {{0, 0}, {10, 12}}, 5.625f},
        {"4:3, a map lower than the picture", {120, 90}, {{0, 0}, {40, 6}}, 6},
        {"20:9, a room smaller both ways", {200, 90}, {{2, 1}, {8, 5}}, 2.7f},
    };
    rendertest::TempContent content;
    content.Write("art/unit.json", ART);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawnScene s(c.size, 9);
        SceneObject& mapObject = s.scene.CreateObject("Map");
        mapObject.SetPosition({c.map.min.x, c.map.min.y, 0});
        auto& map = mapObject.AddComponent<TileMap>();
        map.Resize(static_cast<int>(c.map.Width()), static_cast<int>(c.map.Height()));
        for (int y = 0; y < map.Height(); ++y)
            for (int x = 0; x < map.Width(); ++x) map.SetTile(x, y, &SpriteLibrary::Get(s.scene.Context(), "art/unit.json#unit"));
        s.camera->bounds = c.map;
        const Vec2 middle{(c.map.min.x + c.map.max.x) / 2, (c.map.min.y + c.map.max.y) / 2};
        for (const Vec2 at : {Vec2{-100, -100}, Vec2{100, 100}, Vec2{-100, 100}, middle, c.map.min + Vec2{0.3f, 0.2f},
                              c.map.max - Vec2{0.37f, 0.11f}}) {
            SCOPED_TRACE(testing::Message() << "camera at " << at.x << ", " << at.y);
            s.camera->Owner().SetPosition({at.x, at.y, -10});
            s.Frame();
            EXPECT_EQ(CountPixels(s.display, {0, 0, c.size.w, c.size.h}, DrawnScene::BACKGROUND), 0);
            EXPECT_NEAR(s.render->LastView().WorldHeight(), c.shownHeight, 1e-3);
        }
    }
}

TEST(Camera, WithinItsBoundsItStillFollowsItsObjectToTheWholePixel) {
    DrawnScene s({160, 90}, 9);
    s.camera->bounds = {{-50, -50}, {50, 50}};
    s.camera->Owner().SetPosition({3.04f, -2, -10});
    s.Frame();
    EXPECT_EQ(s.render->LastView().center, (Vec2{3, -2})) << "10 pixels a unit: 3.04 is 30.4 pixels, snapped to 30";
    s.camera->bounds = {};
    s.camera->Owner().SetPosition({-80, 70, -10});
    s.Frame();
    EXPECT_EQ(s.render->LastView().center, (Vec2{-80, 70})) << "empty bounds hold nothing back";
}
