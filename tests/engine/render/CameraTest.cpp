/*
 * Checks what the camera puts on the display by counting pixels of a given colour in a rectangle.
 * Scenes hold at most one white square, one unit in size, so its place and its pixel count reveal
 * the camera's position and scale, and the rest shows the background or the black bars.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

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
    o.AddComponent<SpriteRenderer>().sprite = &SpriteLibrary::Get("art/unit.json#unit");
    s.camera->backgroundColor = Color{200, 100, 50, 255};
    s.Frame();
    EXPECT_EQ(CountPixels(s.display, {0, 0, 160, 90}, Color{200, 100, 50, 255}), 160 * 90 - 100);
    // The origin is at the picture's centre, (80, 45), and a unit is 10 pixels. Pixel rows count
    // downwards, so the square fills columns 80 to 89 and rows 35 to 44.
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
        o.AddComponent<SpriteRenderer>().sprite = &SpriteLibrary::Get("art/unit.json#unit");
        s.Frame();
        EXPECT_EQ(CountPixels(s.display, {0, 0, c.size.w, c.size.h}, WHITE), c.unitPixels * c.unitPixels);
        // The pixel just above the centre belongs to the square at each size, for example (60, 44)
        // at 120 by 90, so the origin stays centred.
        EXPECT_EQ(s.display.PixelAt(c.size.w / 2, c.size.h / 2 - 1), WHITE);
    }
}

TEST(Camera, FollowsItsObject) {
    DrawnScene s({160, 90});
    rendertest::TempContent content;
    content.Write("art/unit.json", ART);
    SceneObject& o = s.scene.CreateObject("Unit");
    o.AddComponent<SpriteRenderer>().sprite = &SpriteLibrary::Get("art/unit.json#unit");
    // At 10 pixels a unit the square moves from (80, 35) by 30 left and 20 up, to (50, 15).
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
