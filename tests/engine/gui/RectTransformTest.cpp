#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>

#include "GuiTestSupport.h"
#include "engine/scene/EngineContext.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/RegisterGui.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

using namespace engine;

namespace {

struct Screen {
    float width, height;
    // Which side sets the scale: 0 takes the width ratio, 1 the height ratio, and values between
    // blend the two.
    float match;
    // The second inset is the bottom one and the fourth the top: with {100, 30, 100, 0} the
    // stretched panel still starts at screen top 0 but is 1080 - 30 = 1050 high.
    EdgeInsets insets;
};

struct Placement {
    // Anchors and pivot are fractions, of the parent and of the widget itself, with (0, 0) at the
    // bottom left. The size is the span between the anchors plus sizeDelta, so a negative delta
    // shrinks a stretched widget: 1920 - 40 = 1880, which leaves 20 on either side of a centred
    // pivot.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // When true, the anchors refer to the whole screen and not to the area left by the insets, so
    // a stretched widget is 2340 wide where it would otherwise be 2340 - 200 = 2140.
    bool ignoreSafeArea = false;
};

// A widget's rect on the screen in pixels: left, top, width, height.
struct ScreenBox {
    float left, top, width, height;
};

struct LayoutCase {
    const char* name;
    Screen screen;
    Placement placement;
    ScreenBox expected;
};

// Both anchors meet in the middle, so sizeDelta is the whole size. On a 1920 x 1080 canvas the
// left edge is 960 - 100 = 860 and the top 540 - 50 = 490.
const Placement CENTRED_200x100{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}};

// Expected boxes are worked out by hand against a 1920 x 1080 reference. Pinned to the top right,
// the pivot lies at canvas (1910, 1070), so the box starts at 1910 - 100 = 1810 and 1080 - 1070 =
// 10 from the top. With a right inset of 100 on the wide phone, the right anchor moves to 2240,
// and 2240 - 20 - 200 gives 2020. Matching the width there scales by 1.21875, so 200 units become
// 243.75 pixels, half of them left of the screen's middle.
const LayoutCase LAYOUT_CASES[] = {
    {"centred at the reference size", {1920, 1080, 0, {}}, CENTRED_200x100, {860, 490, 200, 100}},
    {"stretched to the canvas less a margin",
     {1920, 1080, 0, {}},
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}},
     {20, 10, 1880, 1060}},
    {"pinned to the top right by its top right pivot",
     {1920, 1080, 0, {}},
     {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
     {1810, 10, 100, 50}},
    {"stretched along the bottom edge, raised by its position",
     {1920, 1080, 0, {}},
     {{0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {0, 80}},
     {0, 980, 1920, 80}},
    {"bottom left pivot moves the rect up and right of the anchor",
     {1920, 1080, 0, {}},
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100}},
     {960, 440, 200, 100}},
    {"half-size screen scales everything by one half", {960, 540, 0.5f, {}}, CENTRED_200x100, {430, 245, 100, 50}},
    {"wide phone matching the height keeps the size and widens the canvas",
     {2340, 1080, 1, {}},
     {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {200, 200}},
     {2120, 440, 200, 200}},
    {"wide phone with a safe margin keeps right-anchored controls clear of the cut-out",
     {2340, 1080, 1, {100, 0, 100, 0}},
     {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {200, 200}},
     {2020, 440, 200, 200}},
    {"a background that ignores the safe area covers the whole wide screen",
     {2340, 1080, 1, {100, 0, 100, 0}},
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, true},
     {0, 0, 2340, 1080}},
    {"a stretched panel inside the safe area stops at the margins",
     {2340, 1080, 1, {100, 30, 100, 0}},
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
     {100, 0, 2140, 1050}},
    {"wide phone matching the width scales up by 2340 / 1920",
     {2340, 1080, 0, {}},
     CENTRED_200x100,
     {1170 - 121.875f, 540 - 60.9375f, 243.75f, 121.875f}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase. A failure then prints the case's name and not its raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class RectTransformLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectTransformLayout, PlacesTheWidgetOnTheScreen) {
    const LayoutCase& c = GetParam();
    VirtualClock clock;
    Scene scene(clock);
    SceneObject& root = scene.CreateObject("Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.matchWidthOrHeight = c.screen.match;
    canvas.safeAreaInsets = c.screen.insets;
    canvas.SetScreenSize({c.screen.width, c.screen.height});
    SceneObject& widget = scene.CreateObject("Widget", &root);
    RectTransform& rect = widget.AddComponent<RectTransform>();
    rect.anchorMin = c.placement.anchorMin;
    rect.anchorMax = c.placement.anchorMax;
    rect.pivot = c.placement.pivot;
    rect.anchoredPosition = c.placement.anchoredPosition;
    rect.sizeDelta = c.placement.sizeDelta;
    rect.ignoreSafeArea = c.placement.ignoreSafeArea;

    const LayoutRect r = rect.Rect();
    // A rect's y is its bottom edge, so the top left corner pairs x with Top(). Passing y here
    // would swap top and bottom and make the height below negative.
    const Vec2 topLeft = canvas.CanvasToScreen({r.x, r.Top()});
    const Vec2 bottomRight = canvas.CanvasToScreen({r.Right(), r.y});
    EXPECT_NEAR(topLeft.x, c.expected.left, 1e-3);
    EXPECT_NEAR(topLeft.y, c.expected.top, 1e-3);
    EXPECT_NEAR(bottomRight.x - topLeft.x, c.expected.width, 1e-3);
    EXPECT_NEAR(bottomRight.y - topLeft.y, c.expected.height, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, RectTransformLayout, ::testing::ValuesIn(LAYOUT_CASES),
                         [](const ::testing::TestParamInfo<LayoutCase>& param) {
                             // GoogleTest accepts letters, digits and underscores in these names
                             // and needs them to be unique, so two cases must differ in more than
                             // their punctuation.
                             std::string name;
                             // The cast matters because std::isalnum is undefined for negative
                             // values, which a plain char can hold.
                             for (const char* p = param.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

struct ScaleCase {
    float width, height, match, scale;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height << " matching " << c.match;
}

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

// Averaging the logarithms gives the geometric mean at a match of 0.5. A 1920 x 540 screen has
// ratios 1 and 0.5, so the scale is sqrt(0.5), about 0.707, where a plain average would give 0.75.
TEST_P(CanvasScale, BlendsWidthAndHeightInLogSpace) {
    const ScaleCase& c = GetParam();
    VirtualClock clock;
    Scene scene(clock);
    Canvas& canvas = scene.CreateObject("Canvas").AddComponent<Canvas>();
    canvas.matchWidthOrHeight = c.match;
    canvas.SetScreenSize({c.width, c.height});
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4);
    // The canvas resizes so that its units times the scale fill the screen on both axes: 2340 x
    // 1080 matching the width is 1920 units wide and about 886 high.
    EXPECT_NEAR(canvas.FullRect().width * c.scale, c.width, 1e-2);
    EXPECT_NEAR(canvas.FullRect().height * c.scale, c.height, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasScale,
                         ::testing::Values(ScaleCase{1920, 1080, 0, 1}, ScaleCase{2340, 1080, 1, 1},
                                           ScaleCase{2340, 1080, 0, 1.21875f}, ScaleCase{3840, 2160, 0.5f, 2},
                                           ScaleCase{2340, 1080, 0.5f, std::sqrt(1.21875f)},
                                           ScaleCase{1920, 540, 0.5f, std::sqrt(0.5f)},
                                           ScaleCase{1080, 1920, 0, 0.5625f}));

// The panel spans (100, 100) to (1820, 980), since a delta of -200 takes 100 off each side. The
// child's anchor is the panel's top left corner (100, 980), its pivot lands on (110, 970), and 50
// units of height below that give y = 920.
TEST(RectTransform, ChildOfAStretchedPanelFollowsThePanel) {
    VirtualClock clock;
    Scene scene(clock);
    SceneObject& root = scene.CreateObject("Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    SceneObject& panel = scene.CreateObject("Panel", &root);
    RectTransform& panelRect = panel.AddComponent<RectTransform>();
    panelRect.anchorMin = {0, 0};
    panelRect.anchorMax = {1, 1};
    panelRect.sizeDelta = {-200, -200};
    SceneObject& group = scene.CreateObject("Group", &panel);   // no rect: passes the panel through
    RectTransform& child = scene.CreateObject("Corner", &group).AddComponent<RectTransform>();
    child.anchorMin = child.anchorMax = {0, 1};
    child.pivot = {0, 1};
    child.anchoredPosition = {10, -10};
    child.sizeDelta = {50, 50};

    EXPECT_EQ(child.Rect(), (LayoutRect{110, 920, 50, 50}));
    canvas.SetScreenSize({960, 540});   // half the reference: the same canvas units
    EXPECT_EQ(child.Rect(), (LayoutRect{110, 920, 50, 50}));
    // This is the child's top left corner: 110 * 0.5 = 55 across and (1080 - 970) * 0.5 = 55 down.
    EXPECT_EQ(canvas.CanvasToScreen({110, 970}), (Vec2{55, 55}));
}

// The strip covers y 440 to 640, so its pivot is at canvas (960, 540), from which the text's local
// positions count.
TEST(RectTransform, LocalPositionIsThePivotRelativeToTheParentPivot) {
    VirtualClock clock;
    Scene scene(clock);
    SceneObject& root = scene.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    SceneObject& strip = scene.CreateObject("Strip", &root);
    RectTransform& stripRect = strip.AddComponent<RectTransform>();
    stripRect.anchorMin = {0, 0.5f};
    stripRect.anchorMax = {1, 0.5f};
    stripRect.sizeDelta = {0, 200};
    RectTransform& text = scene.CreateObject("Text", &strip).AddComponent<RectTransform>();
    text.sizeDelta = {300, 80};

    // Just outside the left edge of the canvas: half the text and half the canvas to the left.
    text.SetLocalPosition({-0.5f * 300 - 0.5f * 1920, 0});
    EXPECT_EQ(text.Rect().Right(), 0);
    // The text is anchored at the strip's centre, which is also the strip's pivot, so the anchored
    // and local positions agree.
    EXPECT_EQ(text.anchoredPosition, (Vec2{-1110, 0}));
    EXPECT_EQ(text.LocalPosition(), (Vec2{-1110, 0}));

    // A corner anchor: the local position still counts from the parent's pivot.
    text.anchorMin = text.anchorMax = {0, 0};
    text.anchoredPosition = {0, 0};
    // The strip's bottom left corner is at (0, 440), and taking away the pivot (960, 540) leaves
    // (-960, -100).
    EXPECT_EQ(text.LocalPosition(), (Vec2{-960, -100}));
    text.SetLocalPosition({5, 7});
    // Setting the local position has to make up for the corner anchor: the text's pivot goes to
    // (960 + 5, 540 + 7), whatever it is anchored to.
    EXPECT_EQ(text.Rect().Center(), (Vec2{965, 547}));
}

TEST(RectTransform, ReadsItsFieldsFromATemplate) {
    engine::EngineContext context;
    RegisterGuiComponents();
    ObjectTemplate t(nlohmann::json::parse(R"({"name":"UI","components":[
        {"type":"Canvas","referenceResolution":[1280,720],"matchWidthOrHeight":1,"safeAreaInsets":[10,0,10,5]}],
        "children":[{"name":"Bar","components":[{"type":"RectTransform","anchor":[0,1],"pivot":[0,1],
        "anchoredPosition":[16,-16],"sizeDelta":[400,40]}]}]})"),
                     "screen.json", context);
    VirtualClock clock;
    Scene scene(clock);
    SceneObject& ui = scene.Instantiate(t);
    auto* canvas = ui.GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->referenceResolution, (Vec2{1280, 720}));
    EXPECT_EQ(canvas->ScreenSize(), (Vec2{1280, 720}));
    EXPECT_EQ(canvas->safeAreaInsets, (EdgeInsets{10, 0, 10, 5}));
    auto* bar = ui.FindChild("Bar")->GetComponent<RectTransform>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->anchorMin, (Vec2{0, 1}));
    EXPECT_EQ(bar->anchorMax, (Vec2{0, 1}));
    EXPECT_EQ(bar->Rect(), (LayoutRect{26, 659, 400, 40}));
}

TEST(Canvas, RejectsAMatchOutsideZeroToOne) {
    engine::EngineContext context;
    RegisterGuiComponents();
    try {
        ObjectTemplate t(nlohmann::json::parse(R"({"name":"UI","components":[{"type":"Canvas","matchWidthOrHeight":2}]})"),
                         "screen.json", context);
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "screen.json: object 'UI': field 'matchWidthOrHeight': 2 is out of range (0 to 1)");
    }
}

}  // namespace
