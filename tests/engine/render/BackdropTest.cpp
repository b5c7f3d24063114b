#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TileMap.h"
#include "engine/scene/SceneObject.h"

using namespace engine;
using rendertest::DrawnScene;

namespace {

// Tiles with hard holes and one with a soft edge; three pixels a unit, so a cell's edges land on
// fractions of a screen pixel at most zooms.
const char* BACKDROP_TILES = R"({"type": "PixelArt", "pixelsPerUnit": 3,
    "palettes": {"day": {"g": "#00c800", "s": "#808080", "w": "#fafafa", "h": "#ff000080", ".": "transparent"}},
    "sprites": {"grass": {"rows": ["g.g", "ggg", "gsg"]}, "stone": {"rows": ["sss", "s.s", "sss"]},
                "snow": {"rows": ["www", "w.w", "...", "www"]}, "haze": {"rows": ["hhh", "hgh", "hhh"]}}})";

struct BackdropScene : DrawnScene {
    BackdropScene() : DrawnScene({160, 90}, 9) {
        content.Write("art/tiles.json", BACKDROP_TILES);
        for (const char* name : {"grass", "stone", "snow", "haze"})
            tiles.push_back(&SpriteLibrary::Get(scene.Context(), std::string("art/tiles.json#") + name));
        SceneObject& o = scene.CreateObject("Map");
        o.SetPosition({-13.3f, -6.2f, 0});
        map = &o.AddComponent<TileMap>();
        map->Resize(40, 14);
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 40; ++x)
                if ((x * 7 + y * 3) % 5 != 0) map->SetTile(x, y, tiles[(x + y) % 3], (x + 2 * y) % 4 == 1 ? TileMap::FlipX : 0);
    }
    std::vector<uint32_t> Pixels() const {
        std::vector<uint32_t> p;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 160; ++x) p.push_back(display.PixelAt(x, y).Packed());
        return p;
    }
    // The last frame drawn again as it is without a kept picture: the background, then the map tile by tile.
    std::vector<uint32_t> DrawnTileByTile() {
        Renderer& r = display.GetRenderer();
        r.Clear(camera->backgroundColor);
        map->DrawWorld(r, render->LastView());
        return Pixels();
    }
    void Move(float x, float y) { camera->Owner().SetPosition({x, y, 0}); }
    rendertest::TempContent content;
    std::vector<const Sprite*> tiles;
    TileMap* map = nullptr;
};

struct Step {
    const char* name;
    std::function<void(BackdropScene&)> change;
};

}  // namespace

TEST(Backdrop, EveryFrameFromThePictureShowsWhatDrawingTheLayerWould) {
    BackdropScene scene;
    const std::vector<Step> steps = {
        {"first frame", [](BackdropScene&) {}},
        {"still", [](BackdropScene&) {}},
        {"a pixel right", [](BackdropScene& s) { s.Move(0.1f, 0); }},
        {"a fraction of a pixel", [](BackdropScene& s) { s.Move(0.13f, 0.04f); }},
        {"a few pixels up and left", [](BackdropScene& s) { s.Move(-0.37f, 0.52f); }},
        {"past the margin", [](BackdropScene& s) { s.Move(7.9f, 0.52f); }},
        {"back within it", [](BackdropScene& s) { s.Move(6.2f, -1.1f); }},
        {"over the map's left end", [](BackdropScene& s) { s.Move(-17.f, -1.1f); }},
        {"zoomed out", [](BackdropScene& s) { s.camera->worldHeight = 11.3f; }},
        {"zoomed out, moved", [](BackdropScene& s) { s.Move(-15.4f, 0.3f); }},
        {"the map moved by a fraction of a pixel", [](BackdropScene& s) { s.map->Owner().SetPosition({-13.24f, -6.2f, 0}); }},
        {"and again", [](BackdropScene& s) { s.map->Owner().SetPosition({-13.24f, -6.15f, 0}); }},
        {"a cell painted", [](BackdropScene& s) { s.map->SetTile(2, 6, s.tiles[1]); }},
        {"a cell emptied", [](BackdropScene& s) { s.map->SetTile(3, 6, nullptr); }},
        {"tinted and faded", [](BackdropScene& s) { s.map->color = Color{200, 120, 90, 150}; }},
        {"tinted, moved", [](BackdropScene& s) { s.Move(-14.1f, 1.9f); }},
        {"another background", [](BackdropScene& s) { s.camera->backgroundColor = Color{90, 10, 60, 255}; }},
        {"the map out of sight", [](BackdropScene& s) { s.Move(200, 0); }},
        {"back", [](BackdropScene& s) { s.Move(-14.1f, 1.9f); }},
    };
    int framesFromPictures = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(scene);
        const int before = scene.render->GetBackdrop().PicturesDrawn();
        scene.Frame();
        const std::vector<uint32_t> shown = scene.Pixels();
        framesFromPictures += scene.render->GetBackdrop().PicturesDrawn() == before;
        EXPECT_EQ(shown, scene.DrawnTileByTile());
    }
    EXPECT_LE(scene.render->GetBackdrop().PicturesDrawn(), 10);
    EXPECT_GE(framesFromPictures, 9) << "most frames are copied, not drawn";
}

TEST(Backdrop, ALayerASingleFrameShowsOrThatTheScreensEdgeWouldCutDifferentlyIsDrawnTileByTile) {
    struct Case {
        const char* name;
        std::function<void(BackdropScene&)> change;
        int frames;
        bool pictured;
    };
    const Case cases[] = {
        {"two frames running", [](BackdropScene&) {}, 2, true},
        {"one frame", [](BackdropScene&) {}, 1, false},
        {"a soft edge untinted", [](BackdropScene& s) { s.map->SetTile(4, 4, s.tiles[3]); }, 3, false},
        {"a soft edge tinted", [](BackdropScene& s) { s.map->SetTile(4, 4, s.tiles[3]); s.map->color = Color{255, 255, 255, 200}; }, 3, true},
        {"a tile upside down", [](BackdropScene& s) { s.map->SetTile(4, 4, s.tiles[0], TileMap::FlipY); }, 3, false},
        {"parallax", [](BackdropScene& s) { s.map->parallax.factor = {0.5f, 1}; }, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackdropScene s;
        c.change(s);
        for (int i = 0; i < c.frames; ++i) {
            s.Move(0.1f * i, 0);
            s.Frame();
            const std::vector<uint32_t> shown = s.Pixels();
            EXPECT_EQ(shown, s.DrawnTileByTile());
        }
        EXPECT_EQ(s.render->GetBackdrop().PicturesDrawn() > 0, c.pictured);
    }
}
