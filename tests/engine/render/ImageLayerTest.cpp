#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/scene/EngineContext.h"
#include "engine/render/ImageLayer.h"
#include "engine/render/SpriteLibrary.h"

using namespace engine;
using rendertest::CountPixels;
using rendertest::DrawnScene;

namespace {
constexpr Color SKY{40, 90, 200, 255};

// 160 x 90 pixels showing 16 x 9 units around the origin; the picture is one unit square.
struct ImageScene : DrawnScene {
    ImageScene() : DrawnScene({160, 90}, 9) {
        content.Write("art/sky.json", R"({"type": "PixelArt", "pixelsPerUnit": 2,
            "palettes": {"day": {"b": "#285ac8"}}, "sprites": {"sky": {"rows": ["bb", "bb"]}}})");
        ImageLayer& layer = scene.CreateObject("Sky").AddComponent<ImageLayer>();
        layer.image = &SpriteLibrary::Get(scene.Context(), "art/sky.json#sky");
        layer.pixelsPerUnit = 2;
        layer.Owner().SetPosition({0, 1, 0});   // its top left corner
        image = &layer;
    }
    rendertest::TempContent content;
    ImageLayer* image = nullptr;
};
}  // namespace

// Drawn once from its top left corner, or repeated along x, y or both to the edges of the view.
TEST(ImageLayer, DrawsOnceOrRepeatedAcrossTheView) {
    struct Case {
        bool x, y;
        int pixels;
    };
    for (const Case c : {Case{false, false, 100}, Case{true, false, 160 * 10}, Case{false, true, 10 * 90}, Case{true, true, 160 * 90}}) {
        SCOPED_TRACE(std::to_string(c.x) + std::to_string(c.y));
        ImageScene s;
        s.image->repeatX = c.x;
        s.image->repeatY = c.y;
        s.Frame();
        EXPECT_EQ(CountPixels(s.display, {0, 0, 160, 90}, SKY), c.pixels);
        EXPECT_EQ(CountPixels(s.display, {80, 35, 10, 10}, SKY), 100);   // the first copy where it belongs
    }
}

// A backdrop at parallax 0 stays on the screen as the camera moves; a tint dims it.
TEST(ImageLayer, ParallaxAndTint) {
    ImageScene s;
    s.camera->Owner().SetPosition({5, 2, 0});
    s.image->parallax.factor = {0, 0};
    s.Frame();
    EXPECT_EQ(CountPixels(s.display, {80, 35, 10, 10}, SKY), 100);
    s.image->color = Color{255, 255, 255, 0};
    s.Frame();
    EXPECT_EQ(CountPixels(s.display, {0, 0, 160, 90}, SKY), 0);
}

// The picture's pixels of its transparent colour (Tiled's colour key) are left out, whatever their alpha.
TEST(ImageLayer, LeavesOutItsTransparentColour) {
    ImageScene s;
    s.content.Write("art/keyed.json", R"({"type": "PixelArt", "pixelsPerUnit": 2,
        "palettes": {"day": {"b": "#285ac8", "m": "#ff00ff"}}, "sprites": {"keyed": {"rows": ["bm", "bm"]}}})");
    const nlohmann::json json = {{"image", "art/keyed.json#keyed"}, {"transparentColor", "#ff00ffff"}, {"pixelsPerUnit", 2}};
    Fields fields(json, "", "Sky", &s.image->Owner(), &s.image->Owner(), nullptr, &s.scene.Context());
    s.image->ReadFields(fields);
    s.Frame();
    EXPECT_EQ(CountPixels(s.display, {80, 35, 10, 10}, SKY), 50);
    EXPECT_EQ(CountPixels(s.display, {0, 0, 160, 90}, Color{255, 0, 255, 255}), 0);
}
