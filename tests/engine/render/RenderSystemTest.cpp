#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/scene/EngineContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"

using namespace engine;
using rendertest::CountPixels;
using rendertest::DrawnScene;

namespace {
// Paints the background with the game time in frames, so a picture tells which frame it shows.
struct FrameColour : Component {
    Camera* camera = nullptr;
    void OnFrame() override {
        // At 0.5 s this gives 0.5 * 60 = 30 in the red channel. Rounding absorbs a time that falls
        // slightly short of a whole frame, and the value repeats after 256 frames.
        camera->backgroundColor = Color{static_cast<uint8_t>(std::lround(GetScene()->Time() * 60) % 256), 0, 0, 255};
    }
};

// Logs its tag when drawn, so the order of the calls can be checked apart from the pixels. The
// vector belongs to the test and must outlive the square.
struct Square : RenderSystem::Overlay {
    Square(RectF r, Color c, std::vector<int>* order, int id) : rect(r), color(c), drawn(order), tag(id) {}
    void DrawOverlay(Renderer& renderer) override {
        renderer.FillRect(rect, color);
        drawn->push_back(tag);
    }
    RectF rect;
    Color color;
    std::vector<int>* drawn;
    int tag;
};

// A system added after the render system that draws on top, as the user interface does.
struct LateDrawer : EngineSystem {
    explicit LateDrawer(Display& d) : display(d) {}
    void Draw() override { display.GetRenderer().FillRect({0, 0, 8, 8}, Color{0, 255, 0, 255}); }
    Display& display;
};
}  // namespace

TEST(RenderSystem, LaterSystemsDrawOnTopAndAreInTheScreenshot) {
    DrawnScene s({64, 36});
    rendertest::TempContent content;
    s.scene.AddSystem<LateDrawer>(s.display);
    s.render->RequestScreenshot((content.Root() / "late.png").string(), 0);
    s.Frame();
    ASSERT_TRUE(s.render->ScreenshotWritten()) << s.render->ScreenshotError();
    const Sprite& shot = SpriteLibrary::Get(s.scene.Context(), "late.png");
    EXPECT_EQ(shot.texture->At(4, 4), (Color{0, 255, 0, 255}));
    EXPECT_EQ(shot.texture->At(20, 20), DrawnScene::BACKGROUND);
}

TEST(RenderSystem, ScreenshotShowsTheFrameDrawnAtTheRequestedSecond) {
    DrawnScene s({64, 36});
    rendertest::TempContent content;
    s.scene.CreateObject("Painter").AddComponent<FrameColour>().camera = s.camera;
    s.render->RequestScreenshot((content.Root() / "shot.png").string(), 0.5);
    s.loop.RunUntil(0.45);
    EXPECT_FALSE(std::filesystem::exists(content.Root() / "shot.png"));
    s.loop.RunUntil(1.0);
    ASSERT_TRUE(s.render->ScreenshotWritten()) << s.render->ScreenshotError();
    const Sprite& shot = SpriteLibrary::Get(s.scene.Context(), "shot.png");
    EXPECT_EQ(shot.rect, (RectI{0, 0, 64, 36}));
    EXPECT_EQ(shot.texture->At(10, 10), (Color{30, 0, 0, 255}));   // 0.5 s is frame 30 at 60 frames a second
}

TEST(RenderSystem, UnwritableScreenshotIsReportedWithItsPath) {
    DrawnScene s({64, 36});
    s.render->RequestScreenshot("/no/such/dir/shot.png", 0);
    s.Frame();
    EXPECT_FALSE(s.render->ScreenshotWritten());
    // A failed write also ends the request; it does not stay pending.
    EXPECT_FALSE(s.render->ScreenshotPending());
    EXPECT_NE(s.render->ScreenshotError().find("/no/such/dir/shot.png"), std::string::npos);
}

TEST(RenderSystem, OverlaysDrawOverTheWorldInTheirOrder) {
    DrawnScene s({64, 36});
    std::vector<int> order;
    Square back({0, 0, 20, 20}, Color{0, 0, 255, 255}, &order, 1);
    Square front({10, 10, 20, 20}, Color{0, 255, 0, 255}, &order, 2);
    // Added in reverse, so only the order values 10 and -1 can put the back square first.
    s.render->AddOverlay(front, 10);
    s.render->AddOverlay(back, -1);
    s.Frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // (15, 15) is covered by both squares, (5, 5) by the back one alone.
    EXPECT_EQ(s.display.PixelAt(15, 15), (Color{0, 255, 0, 255}));
    EXPECT_EQ(s.display.PixelAt(5, 5), (Color{0, 0, 255, 255}));
    s.render->RemoveOverlay(front);
    s.Frame();
    EXPECT_EQ(s.display.PixelAt(15, 15), (Color{0, 0, 255, 255}));
}

TEST(RenderSystem, DestroyedTexturesAreForgottenByTheRenderer) {
    // A texture's id is reused after it is destroyed; the renderer must not show the old image.
    OffscreenDisplay display({4, 4});
    Renderer& r = display.GetRenderer();
    uint32_t id;
    {
        // Lives only in this block, so it is destroyed while the renderer that drew it is still in
        // use.
        Texture red(1, 1, {Color{255, 0, 0, 255}.Packed()});
        id = red.Id();
        r.DrawTexture(red, {0, 0, 1, 1}, {0, 0, 4, 4}, {});
    }
    Texture blue(1, 1, {Color{0, 0, 255, 255}.Packed()});
    // The test proves something only if the id really is reused, so this is asserted first.
    ASSERT_EQ(blue.Id(), id);
    r.DrawTexture(blue, {0, 0, 1, 1}, {0, 0, 4, 4}, {});
    display.Present();
    EXPECT_EQ(display.PixelAt(2, 2), (Color{0, 0, 255, 255}));
}
