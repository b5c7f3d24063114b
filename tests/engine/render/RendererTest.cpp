#include <gtest/gtest.h>

#include <string>

#include "RenderTestSupport.h"
#include "engine/scene/EngineContext.h"
#include "engine/platform/OffscreenDisplay.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"

using namespace engine;
using rendertest::CountPixels;

namespace {
constexpr Color RED{255, 0, 0, 255};
constexpr Color BLUE{0, 0, 255, 255};
constexpr Color GREY{40, 40, 40, 255};

// A 4x2 sprite: left half red, right half blue.
const char* HALVES = R"({"type": "PixelArt", "pixelsPerUnit": 4,
    "palettes": {"day": {"r": "#ff0000", "b": "#0000ff", ".": null}},
    "sprites": {"halves": {"rows": ["rrbb", "rrbb"]}, "bar": {"rows": ["rrrr"]}, "dot": {"rows": ["r"]}}})";
}  // namespace

TEST(Renderer, ClearFillsTheWholeOutput) {
    OffscreenDisplay display({64, 36});
    display.GetRenderer().Clear(GREY);
    display.Present();
    EXPECT_EQ(CountPixels(display, {0, 0, 64, 36}, GREY), 64 * 36);
}

TEST(Renderer, ScalesPixelArtWithHardEdges) {
    engine::EngineContext context;
    rendertest::TempContent content;
    content.Write("art/halves.json", HALVES);
    const Sprite& sprite = SpriteLibrary::Get(context, "art/halves.json#halves");
    OffscreenDisplay display({64, 36});
    Renderer& r = display.GetRenderer();
    r.Clear(GREY);
    r.DrawSprite(sprite, {10, 10, 40, 20});
    display.Present();
    // Ten screen pixels per source pixel: every pixel is exactly red or blue, none blended.
    EXPECT_EQ(CountPixels(display, {10, 10, 20, 20}, RED), 400);
    EXPECT_EQ(CountPixels(display, {30, 10, 20, 20}, BLUE), 400);
    EXPECT_EQ(CountPixels(display, {0, 0, 64, 36}, GREY), 64 * 36 - 800);
}

TEST(Renderer, FlippedSpriteFacesTheOtherWay) {
    engine::EngineContext context;
    rendertest::TempContent content;
    content.Write("art/halves.json", HALVES);
    const Sprite& sprite = SpriteLibrary::Get(context, "art/halves.json#halves");
    OffscreenDisplay display({64, 36});
    display.GetRenderer().Clear(GREY);
    display.GetRenderer().DrawSprite(sprite, {10, 10, 40, 20}, /*flipX=*/true);
    display.Present();
    EXPECT_EQ(CountPixels(display, {10, 10, 20, 20}, BLUE), 400);
    EXPECT_EQ(CountPixels(display, {30, 10, 20, 20}, RED), 400);
}

TEST(Renderer, FillAmountDrawsThatShareOfTheBar) {
    engine::EngineContext context;
    rendertest::TempContent content;
    content.Write("art/halves.json", HALVES);
    const Sprite& bar = SpriteLibrary::Get(context, "art/halves.json#bar");
    struct Case {
        float fill;
        FillOrigin origin;
        int redFromLeft, redTotal;
    };
    for (const Case& c : {Case{0.5f, FillOrigin::Left, 50, 50}, Case{0.5f, FillOrigin::Right, 0, 50},
                          Case{0.f, FillOrigin::Left, 0, 0}, Case{1.f, FillOrigin::Left, 100, 100},
                          Case{0.25f, FillOrigin::Left, 25, 25}, Case{1.5f, FillOrigin::Left, 100, 100}}) {
        SCOPED_TRACE(testing::Message() << "fill " << c.fill);
        OffscreenDisplay display({120, 20});
        display.GetRenderer().Clear(GREY);
        display.GetRenderer().DrawSpriteFill(bar, {10, 5, 100, 10}, c.fill, Color::White(), c.origin);
        display.Present();
        EXPECT_EQ(CountPixels(display, {10, 5, 100, 10}, RED), c.redTotal * 10);
        EXPECT_EQ(CountPixels(display, {10, 5, c.redFromLeft, 10}, RED), c.redFromLeft * 10);
    }
}

TEST(Renderer, FillCoversItsShareOfTheScreenWhateverTheSourceSize) {
    engine::EngineContext context;
    rendertest::TempContent content;
    content.Write("art/halves.json", HALVES);
    // Drawn over 100 x 10 screen pixels from x 10: the filled part is fill x 100 pixels wide, even
    // where that is less than half of one of the sprite's pixels.
    struct Case {
        const char* sprite;
        float fill;
        FillOrigin origin;
        bool flipX;
        int redFrom, redWidth, blueFrom, blueWidth;
    };
    for (const Case& c : {Case{"dot", 0.25f, FillOrigin::Left, false, 10, 25, 0, 0},
                          Case{"dot", 0.25f, FillOrigin::Right, false, 85, 25, 0, 0},
                          Case{"dot", 0.006f, FillOrigin::Left, false, 10, 1, 0, 0},
                          Case{"dot", 0.004f, FillOrigin::Left, false, 10, 0, 0, 0},
                          Case{"bar", 0.1f, FillOrigin::Left, false, 10, 10, 0, 0},
                          Case{"bar", 0.1f, FillOrigin::Right, false, 100, 10, 0, 0},
                          Case{"bar", 0.37f, FillOrigin::Left, true, 10, 37, 0, 0},
                          Case{"halves", 0.25f, FillOrigin::Left, true, 0, 0, 10, 25},
                          Case{"halves", 0.6f, FillOrigin::Right, false, 50, 10, 60, 50},
                          Case{"halves", 0.6f, FillOrigin::Left, true, 60, 10, 10, 50},
                          Case{"halves", 0.6f, FillOrigin::Left, false, 10, 50, 60, 10}}) {
        SCOPED_TRACE(testing::Message() << c.sprite << " fill " << c.fill << (c.origin == FillOrigin::Left ? " left" : " right")
                                        << (c.flipX ? " flipped" : ""));
        const Sprite& sprite = SpriteLibrary::Get(context, std::string("art/halves.json#") + c.sprite);
        OffscreenDisplay display({120, 20});
        display.GetRenderer().Clear(GREY);
        display.GetRenderer().DrawSpriteFill(sprite, {10, 5, 100, 10}, c.fill, Color::White(), c.origin, c.flipX);
        display.Present();
        EXPECT_EQ(CountPixels(display, {0, 0, 120, 20}, RED), c.redWidth * 10);
        EXPECT_EQ(CountPixels(display, {c.redFrom, 5, c.redWidth, 10}, RED), c.redWidth * 10);
        EXPECT_EQ(CountPixels(display, {0, 0, 120, 20}, BLUE), c.blueWidth * 10);
        EXPECT_EQ(CountPixels(display, {c.blueFrom, 5, c.blueWidth, 10}, BLUE), c.blueWidth * 10);
    }
}

TEST(Renderer, FillKeepsAnOuterClip) {
    engine::EngineContext context;
    rendertest::TempContent content;
    content.Write("art/halves.json", HALVES);
    const Sprite& bar = SpriteLibrary::Get(context, "art/halves.json#bar");
    OffscreenDisplay display({120, 20});
    Renderer& r = display.GetRenderer();
    r.Clear(GREY);
    const RectF clip{0, 0, 40, 20};
    r.SetClip(&clip);
    r.DrawSpriteFill(bar, {10, 5, 100, 10}, 0.5f);
    ASSERT_TRUE(r.HasClip());
    EXPECT_EQ(r.Clip(), clip);
    r.DrawSprite(bar, {10, 16, 100, 2});
    display.Present();
    EXPECT_EQ(CountPixels(display, {0, 0, 120, 20}, RED), 30 * 10 + 30 * 2);
}

TEST(Renderer, SlicedSpriteKeepsItsCornersAndStretchesTheRest) {
    // A 3x3 sprite: red corners, blue edges, a green middle; one-pixel borders.
    const uint32_t R = RED.Packed(), B = BLUE.Packed(), G = Color{0, 255, 0, 255}.Packed();
    Texture texture(3, 3, {R, B, R, B, G, B, R, B, R});
    // Put together by hand instead of loaded; it only points at the texture, which has to outlive
    // it.
    Sprite sprite;
    sprite.texture = &texture;
    sprite.rect = {0, 0, 3, 3};
    OffscreenDisplay display({64, 36});
    Renderer& r = display.GetRenderer();
    r.Clear(GREY);
    // One source pixel of border at scale 4 takes 4 screen pixels on each side. That leaves a
    // middle of 40 - 8 = 32 by 20 - 8 = 12.
    r.DrawSpriteSliced(sprite, {2, 2, 40, 20}, Insets{1, 1, 1, 1}, 4);
    display.Present();
    EXPECT_EQ(CountPixels(display, {0, 0, 64, 36}, RED), 4 * 16);                  // four 4x4 corners
    EXPECT_EQ(CountPixels(display, {0, 0, 64, 36}, Color{0, 255, 0, 255}), 32 * 12);   // the middle
    // Two horizontal edges of 32 x 4 and two vertical ones of 12 x 4 make 352. With 64 red and 384
    // green that adds up to the full 800 pixels of the target.
    EXPECT_EQ(CountPixels(display, {0, 0, 64, 36}, BLUE), 2 * 32 * 4 + 2 * 12 * 4);
    EXPECT_EQ(CountPixels(display, {0, 0, 64, 36}, GREY), 64 * 36 - 40 * 20);
    // Smaller than its borders: the corners shrink and nothing spills out.
    r.Clear(GREY);
    // The borders would need 8 pixels each way and only 4 are there, so each corner gets 2 x 2 and
    // the four fill the target with red.
    r.DrawSpriteSliced(sprite, {2, 2, 4, 4}, Insets{1, 1, 1, 1}, 4);
    display.Present();
    EXPECT_EQ(CountPixels(display, {2, 2, 4, 4}, RED), 16);
    EXPECT_EQ(CountPixels(display, {0, 0, 64, 36}, GREY), 64 * 36 - 16);
}

TEST(Renderer, TintMultipliesColourAndAlphaBlends) {
    Texture white(1, 1, {Color::White().Packed()});
    OffscreenDisplay display({10, 10});
    Renderer& r = display.GetRenderer();
    r.Clear(Color::Black());
    // The style's fields are flipX, tint and opaque: the left half is drawn without blending, the
    // right half is blended.
    r.DrawTexture(white, {0, 0, 1, 1}, {0, 0, 5, 10}, DrawStyle{false, Color{255, 0, 0, 255}, true});
    r.DrawTexture(white, {0, 0, 1, 1}, {5, 0, 5, 10}, DrawStyle{false, Color{0, 255, 0, 128}, false});
    display.Present();
    EXPECT_EQ(display.PixelAt(2, 2), RED);
    const Color half = display.PixelAt(7, 2);
    EXPECT_EQ(half.r, 0);
    // Green 255 at alpha 128 over black gives about 128; the tolerance allows for rounding in the
    // blend.
    EXPECT_NEAR(half.g, 128, 2);
}

TEST(Renderer, ChangedTextureIsUploadedAgain) {
    Texture texture(1, 1, {RED.Packed()});
    OffscreenDisplay display({4, 4});
    Renderer& r = display.GetRenderer();
    r.DrawTexture(texture, {0, 0, 1, 1}, {0, 0, 4, 4}, {});
    display.Present();
    EXPECT_EQ(display.PixelAt(1, 1), RED);
    texture.MutablePixels()[0] = BLUE.Packed();
    // The pixel was written through a raw pointer, so the renderer has to be told that its
    // uploaded image is out of date.
    texture.MarkChanged();
    r.DrawTexture(texture, {0, 0, 1, 1}, {0, 0, 4, 4}, {});
    display.Present();
    EXPECT_EQ(display.PixelAt(1, 1), BLUE);
}
