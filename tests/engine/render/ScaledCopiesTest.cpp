#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/ScaledCopies.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {
constexpr int W = 96, H = 64;

// A software renderer over a picture of its own, as the offscreen display has.
struct SoftwarePicture {
    // `onSurface`: the renderer is given the surface, and blends there itself.
    explicit SoftwarePicture(bool keepScaledCopies, bool onSurface = false) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
        native = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<SdlRenderer>(native, keepScaledCopies, onSurface ? surface : nullptr);
    }
    ~SoftwarePicture() {
        renderer.reset();
        SDL_DestroyRenderer(native);
        SDL_FreeSurface(surface);
    }
    uint32_t Pixel(int x, int y) const { return static_cast<const uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x]; }
    // A background of stripes, so that a blend that differs shows.
    void Background() {
        renderer->Clear(Color{30, 60, 90, 255});
        for (int x = 0; x < W; x += 6) renderer->FillRect({float(x), 0, 3, float(H)}, Color{200, 120, 40, 255});
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* native = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
};

// A 5x3 image of distinct colours, so that a stretch picking other source pixels shows; `alpha`
// for every third pixel (the rest opaque).
std::vector<uint32_t> Pixels(uint8_t alpha) {
    // Pixels 0, 3, 6, 9 and 12 get the given alpha. The colour steps stay within a byte up to the
    // last pixel, i = 14: 238, 73 and 214.
    std::vector<uint32_t> p;
    for (int i = 0; i < 15; ++i)
        p.push_back(Color{uint8_t(17 * i), uint8_t(255 - 13 * i), uint8_t(60 + 11 * i), uint8_t(i % 3 ? 255 : alpha)}.Packed());
    return p;
}

struct Case {
    const char* name;
    uint8_t alpha;            // of every third pixel
    bool opaque;              // DrawStyle::opaque
    RectI src;
    RectF dst;
    Color tint = Color::White();
    bool flipX = false, flipY = false;
    // An empty clip or viewport means the draw runs without one.
    std::optional<RectF> clip;
    std::optional<RectI> viewport;
    bool copied;              // whether the draw is expected to use a kept copy
};

const Case CASES[] = {
    {"opaque tile", 255, true, {0, 0, 5, 3}, {10, 10, 37, 23}, {}, false, false, {}, {}, true},
    {"hard alpha sprite", 0, false, {0, 0, 5, 3}, {10, 10, 41, 19}, {}, false, false, {}, {}, true},
    {"part of the image", 0, false, {1, 1, 3, 2}, {3, 4, 29, 31}, {}, false, false, {}, {}, true},
    {"shrunk", 0, false, {0, 0, 5, 3}, {20, 20, 3, 2}, {}, false, false, {}, {}, true},
    {"mirrored", 0, false, {1, 0, 4, 3}, {10, 10, 41, 19}, {}, true, false, {}, {}, true},
    {"off the left and top", 0, false, {0, 0, 5, 3}, {-13, -7, 41, 29}, {}, false, false, {}, {}, true},
    {"off the right and bottom", 255, true, {0, 0, 5, 3}, {70, 45, 43, 31}, {}, false, false, {}, {}, true},
    {"soft alpha", 128, false, {0, 0, 5, 3}, {10, 10, 41, 19}, {}, false, false, {}, {}, false},
    {"soft alpha drawn unblended", 128, true, {0, 0, 5, 3}, {10, 10, 41, 19}, {}, false, false, {}, {}, true},
    {"tinted", 0, false, {0, 0, 5, 3}, {10, 10, 41, 19}, {200, 100, 50, 255}, false, false, {}, {}, true},
    {"faded", 0, false, {0, 0, 5, 3}, {10, 10, 41, 19}, {255, 255, 255, 128}, false, false, {}, {}, true},
    {"tinted and faded, soft alpha", 128, false, {0, 0, 5, 3}, {10, 10, 41, 19}, {200, 200, 200, 128}, false, false, {}, {}, true},
    {"tinted opaque tile", 255, true, {0, 0, 5, 3}, {-3, 10, 41, 19}, {90, 160, 250, 255}, false, false, {}, {}, true},
    {"faded soft alpha, mirrored", 77, false, {0, 0, 5, 3}, {10, 10, 59, 27}, {255, 255, 255, 200}, true, false, {}, {}, true},
    {"upside down", 0, false, {0, 0, 5, 3}, {10, 10, 41, 19}, {}, false, true, {}, {}, false},
    {"inside a clip", 0, false, {0, 0, 5, 3}, {10, 10, 41, 19}, {}, false, false, RectF{5, 5, 60, 40}, {}, true},
    {"across a clip", 255, true, {0, 0, 5, 3}, {10, 10, 41, 19}, {}, false, false, RectF{17, 13, 20, 9}, {}, false},
    {"across a viewport", 255, true, {0, 0, 5, 3}, {-9, 10, 41, 19}, {}, false, false, {}, RectI{8, 4, 70, 50}, false},
    {"soft alpha off the left edge", 128, false, {0, 0, 5, 3}, {-13, 10, 41, 19}, {}, false, false, {}, {}, false},
    {"tinted soft alpha off the top", 128, false, {0, 0, 5, 3}, {10, -7, 41, 19}, {90, 160, 250, 200}, false, false, {}, {}, true},
    {"tinted at its own size", 77, false, {0, 0, 5, 3}, {10, 10, 5, 3}, {200, 100, 50, 180}, false, false, {}, {}, false},
    {"coloured at its own size, mirrored, off the left", 128, false, {1, 0, 4, 3}, {-2, 10, 4, 3}, {255, 243, 214, 255}, true, false, {}, {}, false},
    {"opaque and tinted at its own size", 255, true, {0, 0, 5, 3}, {10, 10, 5, 3}, {90, 160, 250, 255}, false, false, {}, {}, false},
    {"soft alpha at its own size", 128, false, {0, 0, 5, 3}, {10, 10, 5, 3}, {}, false, false, {}, {}, false},
    {"inside a viewport", 0, false, {0, 0, 5, 3}, {3, 6, 41, 19}, {}, false, false, {}, RectI{8, 4, 70, 50}, true},
};

void DrawCase(SoftwarePicture& picture, const Texture& texture, const Case& c) {
    SdlRenderer& r = *picture.renderer;
    if (c.viewport) r.SetViewport(&*c.viewport);
    picture.Background();
    // Set after the background, so the stripes also lie outside the clip and a draw that spills
    // over it shows.
    if (c.clip) r.SetClip(&*c.clip);
    r.DrawTexture(texture, c.src, c.dst, DrawStyle{c.flipX, c.tint, c.opaque, c.flipY});
    // Both limits are lifted again, since the same picture is used for several rounds.
    r.SetClip(nullptr);
    r.SetViewport(nullptr);
    // Carries out the queued draws, so the surface holds the finished picture.
    SDL_RenderFlush(picture.native);
}
}  // namespace

TEST(ScaledCopies, StretchedDrawsShowTheSamePixelsWithOrWithoutKeptCopies) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        const Texture texture(5, 3, Pixels(c.alpha));
        SoftwarePicture kept(true), plain(false);
        ASSERT_NE(kept.renderer->Copies(), nullptr);
        // The second renderer has no copy table at all, so its picture is the plain stretch to
        // compare with.
        ASSERT_EQ(plain.renderer->Copies(), nullptr);
        // The second draw of the same size is the first to use a copy.
        for (int round = 0; round < 3; ++round) {
            // Each round repaints the background, so the pixels compared are those of the third
            // draw, which comes from the copy if one is kept.
            DrawCase(kept, texture, c);
            DrawCase(plain, texture, c);
        }
        EXPECT_EQ(kept.renderer->Copies()->CopiesHeld(), c.copied ? 1 : 0);
        int differing = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) differing += kept.Pixel(x, y) != plain.Pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

TEST(ScaledCopies, DrawsBlendedOnTheSurfaceShowTheSamePixelsAsSdlsOwn) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        const Texture texture(5, 3, Pixels(c.alpha));
        SoftwarePicture onSurface(true, true), plain(false);
        for (int round = 0; round < 3; ++round) {
            DrawCase(onSurface, texture, c);
            DrawCase(plain, texture, c);
        }
        int differing = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) differing += onSurface.Pixel(x, y) != plain.Pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

TEST(ScaledCopies, TranslucentFillsOnTheSurfaceShowTheSamePixelsAsSdlsOwn) {
    SoftwarePicture onSurface(true, true), plain(false);
    for (SoftwarePicture* p : {&onSurface, &plain}) {
        p->Background();
        p->renderer->FillRect({5, 7, 40, 20}, Color{200, 40, 90, 1});
        p->renderer->FillRect({-6, 30, 50, 50}, Color{10, 250, 130, 128});   // across the edge
        p->renderer->FillRect({60, 2, 30, 60}, Color{255, 255, 255, 254});
        p->renderer->FillRect({20, 12, 70, 9}, Color{0, 0, 0, 77});
        SDL_RenderFlush(p->native);
    }
    int differing = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) differing += onSurface.Pixel(x, y) != plain.Pixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST(ScaledCopies, BothFacingsOfOneImageAtOneSizeKeepACopyEach) {
    const Texture texture(5, 3, Pixels(0));
    SoftwarePicture kept(true), plain(false);
    for (SoftwarePicture* p : {&kept, &plain}) {
        p->Background();
        // The first round only makes both sizes known; the second leads to the copies. The pixels
        // are either opaque or fully clear, so drawing twice over one background changes nothing.
        for (int round = 0; round < 2; ++round) {
            p->renderer->DrawTexture(texture, {0, 0, 5, 3}, {2, 2, 41, 19}, DrawStyle{});
            // Same image part and size as above, so only the facing tells the two copies apart.
            p->renderer->DrawTexture(texture, {0, 0, 5, 3}, {50, 30, 41, 19}, DrawStyle{true});
        }
        SDL_RenderFlush(p->native);
    }
    EXPECT_EQ(kept.renderer->Copies()->CopiesHeld(), 2);
    int differing = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) differing += kept.Pixel(x, y) != plain.Pixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST(ScaledCopies, ASizeDrawnOnlyOnceMakesNoCopy) {
    const Texture texture(5, 3, Pixels(255));
    SoftwarePicture picture(true);
    // A panel growing by a pixel every frame, as a tween draws it.
    for (int w = 10; w < 60; ++w) picture.renderer->DrawTexture(texture, {0, 0, 5, 3}, {0, 0, float(w), 20}, DrawStyle{});
    EXPECT_EQ(picture.renderer->Copies()->CopiesHeld(), 0);
}

TEST(ScaledCopies, AChangedOrReplacedImageIsDrawnAnewNotFromItsOldCopy) {
    SoftwarePicture picture(true);
    SdlRenderer& r = *picture.renderer;
    const RectF dst{4, 4, 40, 30};
    // Two draws of one size are what it takes for a copy to exist, so each check after this reads
    // a picture drawn with copying in play.
    auto drawTwice = [&](const Texture& t) {
        for (int i = 0; i < 2; ++i) r.DrawTexture(t, {0, 0, 2, 2}, dst, DrawStyle{false, Color::White(), true});
        SDL_RenderFlush(picture.native);
    };
    auto red = std::make_unique<Texture>(2, 2, std::vector<uint32_t>(4, Color{255, 0, 0, 255}.Packed()));
    drawTwice(*red);
    ASSERT_EQ(r.Copies()->CopiesHeld(), 1);
    // (20, 20) lies inside the target; the surface stores alpha, red, green, blue from the highest
    // byte down.
    EXPECT_EQ(picture.Pixel(20, 20), 0xFFFF0000u);

    // New pixels in the same texture.
    std::fill_n(red->MutablePixels(), 4, Color{0, 255, 0, 255}.Packed());
    // Without this the renderer could not tell that the pixels behind the pointer are new, and the
    // copy of the red image would still match.
    red->MarkChanged();
    drawTwice(*red);
    EXPECT_EQ(picture.Pixel(20, 20), 0xFF00FF00u);

    // A new texture of the same size takes the destroyed one's id and first version.
    const uint32_t id = red->Id();
    red.reset();
    // The copy goes together with its texture, not at the next draw.
    EXPECT_EQ(r.Copies()->CopiesHeld(), 0);
    const Texture blue(2, 2, std::vector<uint32_t>(4, Color{0, 0, 255, 255}.Packed()));
    // With id and size the same, a copy left behind would match the new texture; the check below
    // means something only if this holds.
    ASSERT_EQ(blue.Id(), id);
    drawTwice(blue);
    EXPECT_EQ(picture.Pixel(20, 20), 0xFF0000FFu);
}

TEST(ScaledCopies, KeepsTheMostRecentlyDrawnWithinItsBudgetAcrossThousandsOfSizes) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* native = SDL_CreateSoftwareRenderer(surface);
    const Texture texture(5, 3, Pixels(255));
    // No pixels are uploaded to it, because this test compares handles and counts but never looks
    // at the picture.
    SDL_Texture* source = SDL_CreateTexture(native, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 5, 3);
    {
        constexpr size_t BUDGET = 200000;
        // Lives in an inner block, so it is gone before the SDL renderer it was given is
        // destroyed.
        ScaledCopies copies(native, BUDGET);
        // Gives each i below 3000 a size of its own: 0 is 8 x 8, and 2999 is 8 + 39 = 47 wide and
        // 8 + 74 = 82 high.
        auto key = [&](int i) { return ScaledCopies::Key{texture.Id(), 1, false, {0, 0, 5, 3}, {8 + i % 40, 8 + i / 40}}; };
        // Takes a part 4 pixels wide instead of 5, so it never matches the other key, even at the
        // same size.
        auto once = [&](int i) { return ScaledCopies::Key{texture.Id(), 1, false, {0, 0, 4, 3}, {8 + i % 40, 8 + i / 40}}; };
        // Far more sizes than the table has room for, half of them drawn once: the least recently
        // drawn make way. A key asked for while the table is full is recorded at its next ask.
        std::vector<SDL_Texture*> made(3000, nullptr);
        for (int i = 0; i < 3000; ++i) {
            EXPECT_EQ(copies.Find(once(i), source, texture, {0, 0, 4, 3}, true), nullptr);
            // Two asks are enough when the first is recorded; the third covers an ask that found
            // the table full.
            for (int ask = 0; ask < 3 && !made[i]; ++ask) made[i] = copies.Find(key(i), source, texture, {0, 0, 5, 3}, true);
            ASSERT_NE(made[i], nullptr) << i;
            // Checked after each step, so the budget may not be exceeded even for a while.
            EXPECT_LE(copies.PixelsHeld(), BUDGET);
        }
        // The latest ones are still there, each found again as the same copy.
        int heldPixels = 0, recent = 0;
        // Walks back from the newest while the sizes add up to at most half the budget, 100000
        // pixels, well within what must still be held. The 40 sizes of height 82 take 90200, and
        // two of height 81 bring it to 97733, so 42 are checked.
        for (int i = 2999; heldPixels + key(i).size.w * key(i).size.h <= int(BUDGET) / 2; --i, ++recent) {
            heldPixels += key(i).size.w * key(i).size.h;
            // The same handle as before shows that the copy was kept and not made again.
            EXPECT_EQ(copies.Find(key(i), source, texture, {0, 0, 5, 3}, true), made[i]) << i;
        }
        EXPECT_GT(recent, 20);
        EXPECT_GE(copies.CopiesHeld(), recent);
    }
    // The texture belongs to the renderer and the renderer draws into the surface, so they are
    // released in this order.
    SDL_DestroyTexture(source);
    SDL_DestroyRenderer(native);
    SDL_FreeSurface(surface);
}
