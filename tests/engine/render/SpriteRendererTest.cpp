#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/scene/EngineContext.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using rendertest::CountPixels;
using rendertest::DrawnScene;

namespace {
constexpr Color RED{255, 0, 0, 255};
constexpr Color BLUE{0, 0, 255, 255};
constexpr Color GREEN{0, 255, 0, 255};

// Two pixels per unit at ten screen pixels per unit: each art pixel is 5x5 on screen.
// "halves" is 2x1 units, its pivot at the feet centre.
const char* ART = R"({"type": "PixelArt", "pixelsPerUnit": 2,
    "palettes": {"day": {"r": "#ff0000", "b": "#0000ff", "g": "#00ff00", ".": null}},
    "sprites": {"halves": {"pivot": [0.5, 0], "rows": ["rrbb", "rrbb"]},
                "block": {"rows": ["gggg", "gggg"]},
                "ring": {"rows": ["rrrr", "r..r", "rrrr"]}}})";

struct SpriteScene : DrawnScene {
    SpriteScene() { content.Write("art/test.json", ART); }
    SpriteRenderer& Add(const char* sprite, Vec3 at, int order = 0) {
        SceneObject& o = scene.CreateObject(sprite);
        o.SetPosition(at);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = &SpriteLibrary::Get(scene.Context(), std::string("art/test.json#") + sprite);
        r.sortingOrder = order;
        return r;
    }
    rendertest::TempContent content;
};
}  // namespace

TEST(SpriteRenderer, StandsOnItsPivotAtTheObjectsPosition) {
    SpriteScene s;
    s.Add("halves", {0, 0, 0});
    s.Frame();
    // World (0, 0) is the picture's centre (80, 45); the sprite spans x -1..1 and y 0..1.
    EXPECT_EQ(CountPixels(s.display, {70, 35, 10, 10}, RED), 100);
    EXPECT_EQ(CountPixels(s.display, {80, 35, 10, 10}, BLUE), 100);
    EXPECT_EQ(CountPixels(s.display, {0, 0, 160, 90}, DrawnScene::BACKGROUND), 160 * 90 - 200);
}

TEST(SpriteRenderer, FlippedSpriteFacesTheOtherWay) {
    SpriteScene s;
    SpriteRenderer& r = s.Add("halves", {0, 0, 0});
    r.flipX = true;
    s.Frame();
    EXPECT_EQ(CountPixels(s.display, {70, 35, 10, 10}, BLUE), 100);
    EXPECT_EQ(CountPixels(s.display, {80, 35, 10, 10}, RED), 100);
}

TEST(SpriteRenderer, FlipKeepsAnOffCentrePivotOnThePosition) {
    SpriteScene s;
    SpriteRenderer& r = s.Add("halves", {0, 0, 0});
    Sprite leftFoot = *r.sprite;
    leftFoot.pivot = {0, 0};   // anchored at its left edge: facing left it must extend to the left
    r.sprite = &leftFoot;
    s.Frame();
    EXPECT_EQ(CountPixels(s.display, {80, 35, 20, 10}, RED) + CountPixels(s.display, {80, 35, 20, 10}, BLUE), 200);
    r.flipX = true;
    s.Frame();
    EXPECT_EQ(CountPixels(s.display, {60, 35, 10, 10}, BLUE), 100);
    EXPECT_EQ(CountPixels(s.display, {70, 35, 10, 10}, RED), 100);
}

TEST(SpriteRenderer, HigherSortingOrderDrawsInFront) {
    for (bool greenInFront : {true, false}) {
        SCOPED_TRACE(greenInFront ? "green in front" : "red in front");
        SpriteScene s;
        s.Add("block", {0, 0.5f, 0}, greenInFront ? 5 : -5);
        s.Add("halves", {0, 0, 0}, 0);
        s.Frame();
        EXPECT_EQ(CountPixels(s.display, {70, 35, 10, 10}, greenInFront ? GREEN : RED), 100);
    }
}

TEST(SpriteRenderer, TransparentPixelsShowWhatIsBehind) {
    SpriteScene s;
    s.Add("ring", {0, 0, 0});
    s.Frame();
    // The ring is 2 x 1.5 units centred on the origin (rows from y 38 to 53 on screen); its two inner
    // pixels show the background, its frame is red.
    EXPECT_EQ(CountPixels(s.display, {75, 43, 10, 5}, DrawnScene::BACKGROUND), 50);
    EXPECT_EQ(CountPixels(s.display, {70, 38, 20, 15}, RED), 300 - 50);
}

TEST(SpriteRenderer, DisabledOrInactiveDrawsNothing) {
    SpriteScene s;
    SpriteRenderer& r = s.Add("halves", {0, 0, 0});
    r.SetEnabled(false);
    s.Frame();
    EXPECT_EQ(CountPixels(s.display, {0, 0, 160, 90}, DrawnScene::BACKGROUND), 160 * 90);
    r.SetEnabled(true);
    r.Owner().SetActive(false);
    s.Frame();
    EXPECT_EQ(CountPixels(s.display, {0, 0, 160, 90}, DrawnScene::BACKGROUND), 160 * 90);
}

TEST(SpriteRenderer, ColourTintsAndFades) {
    SpriteScene s;
    SpriteRenderer& r = s.Add("block", {0, 0, 0});
    r.color = Color{255, 255, 255, 0};
    s.Frame();
    EXPECT_EQ(CountPixels(s.display, {0, 0, 160, 90}, DrawnScene::BACKGROUND), 160 * 90);
    r.color = Color{0, 128, 255, 255};
    s.Frame();
    EXPECT_EQ(CountPixels(s.display, {70, 40, 20, 10}, Color{0, 128, 0, 255}), 200);
}
