#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/RichTextLabel.h"
#include "engine/gui/TextLabel.h"
#include "engine/platform/OffscreenDisplay.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/scene/FrameLoop.h"

using namespace engine;

namespace {

constexpr Color GREY{40, 40, 40, 255};
constexpr Color RED{255, 0, 0, 255};
constexpr Color GREEN{0, 255, 0, 255};
constexpr Color BLUE{0, 0, 255, 255};
constexpr Color YELLOW{255, 255, 0, 255};

// A canvas at its reference size of 320 x 180 pixels, drawn by the software renderer over a world
// that shows only its camera's grey background.
class GuiDrawing : public ::testing::Test {
protected:
    // The declaration order matters, since later members are built from earlier ones: the scene
    // from the clock, the systems from the scene and the display, the canvas from its root object.
    VirtualClock clock;
    Scene scene{clock};
    OffscreenDisplay display{{320, 180}};
    RenderSystem& world = scene.AddSystem<RenderSystem>(scene, display);
    GuiSystem& gui = scene.AddSystem<GuiSystem>(scene, &display);
    FrameLoop loop{scene, true};
    SceneObject& root = scene.CreateObject("Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();

    void SetUp() override {
        canvas.referenceResolution = {320, 180};
        scene.CreateObject("Camera").AddComponent<Camera>().backgroundColor = GREY;
    }

    // With the default anchors and pivot, position is the offset of the widget's centre from the
    // parent's centre, with y pointing up, while pixels count down from the top. A 20 x 20 widget
    // at (-150, 80) on the canvas has its centre at pixel (10, 10) and so covers x 0 to 20, y 0 to
    // 20.
    SceneObject& AddWidget(const char* name, SceneObject& parent, Vec2 position, Vec2 size) {
        SceneObject& o = scene.CreateObject(name, &parent);
        RectTransform& rect = o.AddComponent<RectTransform>();
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return o;
    }
    Image& AddImage(const char* name, SceneObject& parent, Vec2 position, Vec2 size, Color color) {
        Image& image = AddWidget(name, parent, position, size).AddComponent<Image>();
        image.color = color;
        return image;
    }

    void Frame() {
        loop.RunFrame();
        display.Present();
    }
    // The area's right and bottom edges are exclusive, so neighbouring areas can share an edge
    // without counting a pixel twice.
    int Count(RectI area, bool (*matches)(Color)) const {
        int n = 0;
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x) n += matches(display.PixelAt(x, y)) ? 1 : 0;
        return n;
    }
    int Count(RectI area, Color color) const {
        int n = 0;
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x) n += display.PixelAt(x, y) == color ? 1 : 0;
        return n;
    }
};

struct FillCase {
    float fill;
    bool withSprite;
};

class ImageFill : public GuiDrawing, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, DrawsThatShareOfTheBarFromTheLeft) {
    // A bar 200 x 20 pixels at x 60 to 260, y 80 to 100; the sprite is one red pixel, stretched.
    Texture redPixel(1, 1, {RED.Packed()});
    // The image points at the sprite and the sprite at the texture. These locals are gone before
    // the fixture's scene is, so frames may run only inside the test body.
    Sprite sprite;
    sprite.texture = &redPixel;
    sprite.rect = {0, 0, 1, 1};
    // White leaves the sprite's red as it is; without a sprite the red must come from the image's
    // own colour.
    Image& bar = AddImage("LoadingBar", root, {0, 0}, {200, 20}, GetParam().withSprite ? Color::White() : RED);
    if (GetParam().withSprite) bar.sprite = &sprite;
    bar.fillAmount = GetParam().fill;
    Frame();
    // 0.25 gives 50 columns, or 1000 red pixels. Counting the same number over the whole screen
    // shows that none lies outside the filled part.
    const int filledWidth = static_cast<int>(200 * GetParam().fill);
    EXPECT_EQ(Count({60, 80, filledWidth, 20}, RED), filledWidth * 20);
    EXPECT_EQ(Count({0, 0, 320, 180}, RED), filledWidth * 20);
}

INSTANTIATE_TEST_SUITE_P(Fills, ImageFill,
                         ::testing::Values(FillCase{0.5f, false}, FillCase{0.5f, true}, FillCase{0.f, true},
                                           FillCase{0.25f, true}, FillCase{1.f, true}, FillCase{1.f, false}),
                         [](const ::testing::TestParamInfo<FillCase>& param) {
                             // A fill of 0.25 with a sprite becomes 25PercentSprite. Test names
                             // must be unique, so two sprite cases may not share a whole
                             // percentage.
                             return std::to_string(static_cast<int>(param.param.fill * 100)) + "Percent" +
                                    (param.param.withSprite ? "Sprite" : "Colour");
                         });

TEST_F(GuiDrawing, APartlyFilledSpriteShowsTheSourcePixelsItCovers) {
    // Two red columns then two blue ones; 0.6 covers both red columns and 0.4 of the first blue one.
    Texture halves(4, 1, {RED.Packed(), RED.Packed(), BLUE.Packed(), BLUE.Packed()});
    Sprite sprite;
    sprite.texture = &halves;
    sprite.rect = {0, 0, 4, 1};
    Image& bar = AddImage("LoadingBar", root, {0, 0}, {200, 20}, Color::White());
    bar.sprite = &sprite;
    // The bar fills 120 of its 200 pixels. Each source column is 50 pixels wide, so red runs from
    // x 60 to 160 and blue on to 180, and the last 80 stay grey. Squeezing the whole sprite into
    // 120 pixels would give 60 of each instead.
    bar.fillAmount = 0.6f;
    Frame();
    EXPECT_EQ(Count({60, 80, 100, 20}, RED), 100 * 20);
    EXPECT_EQ(Count({160, 80, 20, 20}, BLUE), 20 * 20);
    EXPECT_EQ(Count({180, 80, 80, 20}, GREY), 80 * 20);
}

TEST_F(GuiDrawing, WidgetsDrawOverTheWorldInHierarchyOrderAndHiddenOnesNotAtAll) {
    Image& panel = AddImage("Panel", root, {0, 0}, {0, 0}, RED);
    auto* panelRect = panel.GetComponent<RectTransform>();
    // Anchors at opposite corners with a size of zero stretch the panel over the whole canvas.
    panelRect->anchorMin = {0, 0};
    panelRect->anchorMax = {1, 1};
    AddImage("Back", panel.Owner(), {0, 0}, {100, 100}, GREEN);
    AddImage("Front", panel.Owner(), {0, 0}, {50, 50}, BLUE);
    // A canvas made later with a lower sorting order still draws underneath.
    SceneObject& lowRoot = scene.CreateObject("LowCanvas");
    Canvas& low = lowRoot.AddComponent<Canvas>();
    low.referenceResolution = {320, 180};
    low.sortingOrder = -1;
    AddImage("Covered", lowRoot, {-150, 80}, {20, 20}, YELLOW);
    Frame();
    // Front covers x 135 to 185, y 65 to 115, and Back x 110 to 210, y 40 to 140, so (115, 45)
    // meets Back but not Front. The point (5, 5) also lies within the yellow square, which the
    // panel hides.
    EXPECT_EQ(display.PixelAt(160, 90), BLUE);
    EXPECT_EQ(display.PixelAt(115, 45), GREEN);
    EXPECT_EQ(display.PixelAt(5, 5), RED);
    EXPECT_EQ(Count({0, 0, 320, 180}, YELLOW), 0);

    panel.Owner().SetActive(false);
    Frame();
    EXPECT_EQ(Count({0, 0, 320, 180}, GREY), 320 * 180 - 20 * 20);
    EXPECT_EQ(Count({0, 0, 20, 20}, YELLOW), 20 * 20);
}

TEST_F(GuiDrawing, ANonInteractableButtonIsDimmedAndIgnoresClicks) {
    int playClicks = 0, lockedClicks = 0;
    Image& playImage = AddImage("Play", root, {-80, 0}, {80, 40}, Color::White());
    Button& play = playImage.Owner().AddComponent<Button>();
    auto playClicked = play.onClick.AddListener([&] { ++playClicks; });
    Image& lockedImage = AddImage("Locked", root, {80, 0}, {80, 40}, Color::White());
    Button& locked = lockedImage.Owner().AddComponent<Button>();
    auto lockedClicked = locked.onClick.AddListener([&] { ++lockedClicks; });
    locked.SetInteractable(false);
    Frame();

    const Color shown = display.PixelAt(80, 90);
    const Color dimmed = display.PixelAt(240, 90);
    EXPECT_EQ(shown, Color::White());
    EXPECT_NE(dimmed, shown);
    EXPECT_LT(dimmed.r, 200);   // half transparent over the dark world, and greyer

    // Tap reports that the widget was found, not that it reacted: it is true for the locked button
    // as well. The click itself arrives during the next frame.
    EXPECT_TRUE(gui.Tap("Play"));
    EXPECT_TRUE(gui.Tap("Locked"));
    Frame();
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(lockedClicks, 0);

    locked.SetInteractable(true);
    EXPECT_TRUE(gui.Tap("Locked"));
    Frame();
    EXPECT_EQ(lockedClicks, 1);
    EXPECT_EQ(display.PixelAt(240, 90), Color::White());
}

TEST_F(GuiDrawing, AHeldButtonShowsItsPressedLookUntilTheFingerLeavesOrLifts) {
    Texture redPixel(1, 1, {RED.Packed()});
    Sprite pressedSprite;
    pressedSprite.texture = &redPixel;
    pressedSprite.rect = {0, 0, 1, 1};
    Image& image = AddImage("Jump", root, {0, 0}, {80, 40}, Color::White());
    Button& button = image.Owner().AddComponent<Button>();
    // With a white tint the pressed sprite's red is shown unchanged, so the sprite alone accounts
    // for the new look.
    button.pressedColor = Color::White();
    button.pressedSprite = &pressedSprite;
    Frame();
    EXPECT_EQ(display.PixelAt(160, 90), Color::White());

    gui.PointerDown(0, {160, 90});
    Frame();
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(display.PixelAt(160, 90), RED);

    gui.PointerMove(0, {10, 10});   // slid off: the press is kept, but not shown
    Frame();
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(display.PixelAt(160, 90), Color::White());

    // Sliding back shows the press again without a second PointerDown, because the press was kept.
    gui.PointerMove(0, {160, 90});
    Frame();
    EXPECT_EQ(display.PixelAt(160, 90), RED);
    gui.PointerUp(0, {160, 90});
    Frame();
    EXPECT_EQ(display.PixelAt(160, 90), Color::White());
}

// Ranges, not exact values, as text pixels can be a mix of the text's colour and the background.
// The grey background, 40 in each channel, passes neither test.
bool IsRed(Color c) { return c.r > 150 && c.g < 90 && c.b < 90; }
bool IsLight(Color c) { return c.r > 150 && c.g > 150 && c.b > 150; }

TEST_F(GuiDrawing, ATextLabelDrawsItsLineWhereItsAlignmentSays) {
    ASSERT_NE(Font::Default(scene.Context()), nullptr) << "no font covers the game's text";
    TextLabel& label = AddWidget("Title", root, {0, 0}, {320, 180}).AddComponent<TextLabel>();
    label.text = "关卡 1-1";
    label.fontSize = 30;
    label.alignment = TextAlignment::MiddleLeft;
    Frame();
    const int drawn = Count({0, 0, 320, 180}, IsLight);
    EXPECT_GT(drawn, 50);
    EXPECT_EQ(Count({0, 0, 160, 180}, IsLight), drawn);

    label.alignment = TextAlignment::MiddleRight;
    Frame();
    EXPECT_EQ(Count({160, 0, 160, 180}, IsLight), drawn);

    label.color = Color::White().WithAlpha(0);   // faded out
    Frame();
    EXPECT_EQ(Count({0, 0, 320, 180}, IsLight), 0);
}

TEST_F(GuiDrawing, ARichTextLabelDrawsTaggedRunsInTheirColour) {
    ASSERT_NE(Font::Default(scene.Context()), nullptr) << "no font covers the game's text";
    RichTextLabel& counter = AddWidget("KeyCount", root, {0, 0}, {320, 180}).AddComponent<RichTextLabel>();
    counter.text = "<color=#f00>22</color>/3";
    counter.fontSize = 40;
    Frame();
    int lastRedColumn = -1, firstLightColumn = 320;
    for (int x = 0; x < 320; ++x)
        for (int y = 0; y < 180; ++y) {
            if (IsRed(display.PixelAt(x, y))) lastRedColumn = x;
            if (IsLight(display.PixelAt(x, y)) && x < firstLightColumn) firstLightColumn = x;
        }
    ASSERT_GE(lastRedColumn, 0);
    ASSERT_LT(firstLightColumn, 320);
    EXPECT_LT(lastRedColumn, firstLightColumn);   // "22" in red, then "/3" in the label's white

    counter.text = "2/3";   // the counter moves on: no colour left
    Frame();
    EXPECT_EQ(Count({0, 0, 320, 180}, IsRed), 0);
    EXPECT_GT(Count({0, 0, 320, 180}, IsLight), 0);
}

}  // namespace

// A 3 x 3 sprite: a red frame one pixel wide round a blue middle. Sliced at one pixel per side
// and 10 canvas units per sprite pixel on a 200 x 100 panel, the frame stays 10 pixels wide
// and only the middle stretches; unsliced, the frame would stretch to 67 x 33 pixels.
TEST_F(GuiDrawing, ASlicedImageKeepsItsBorderAndStretchesItsMiddle) {
    const uint32_t r = RED.Packed(), b = BLUE.Packed();
    Texture framed(3, 3, {r, r, r, r, b, r, r, r, r});
    Sprite sprite;
    sprite.texture = &framed;
    sprite.rect = {0, 0, 3, 3};
    Image& panel = AddImage("Panel", root, {0, 0}, {200, 100}, Color::White());   // x 60 to 260, y 40 to 140
    panel.sprite = &sprite;
    panel.sliceBorder = {1, 1, 1, 1};
    panel.sliceScale = 10;
    Frame();
    // The middle is 200 - 2 x 10 by 100 - 2 x 10, or 180 x 80. The same count in the whole panel
    // and in that inner area places the blue exactly there, and the remaining 5600 pixels are the
    // red frame.
    EXPECT_EQ(Count({60, 40, 200, 100}, BLUE), 180 * 80);
    EXPECT_EQ(Count({70, 50, 180, 80}, BLUE), 180 * 80);
    EXPECT_EQ(Count({60, 40, 200, 100}, RED), 200 * 100 - 180 * 80);
}
