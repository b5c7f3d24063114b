#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "GuiTestSupport.h"
#include "engine/scene/EngineContext.h"
#include "engine/gui/Button.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/Image.h"
#include "engine/gui/RegisterGui.h"
#include "engine/gui/RichTextLabel.h"
#include "engine/gui/TextLabel.h"
#include "engine/platform/OffscreenDisplay.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/scene/FrameLoop.h"

using namespace engine;

namespace {

// The example screen of docs/gui.md.
const char* MENU = R"({"name": "MenuCanvas",
 "components": [{"type": "Canvas", "referenceResolution": [320, 180], "matchWidthOrHeight": 1}],
 "children": [
  {"name": "Background", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "ignoreSafeArea": true},
    {"type": "Image", "color": "#203040"}]},
  {"name": "PlaySingleButton", "components": [
    {"type": "RectTransform", "anchoredPosition": [0, -20], "sizeDelta": [120, 40]},
    {"type": "Image", "color": "#ffffff"},
    {"type": "Button", "pressedColor": "#c0c0c0", "targetGraphic": {"object": "."}}],
   "children": [
    {"name": "Label", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "TextLabel", "text": "Play", "fontSize": 20, "color": "#000000", "alignment": "MiddleCenter"}]}]},
  {"name": "KeyCount", "components": [
    {"type": "RectTransform", "anchor": [1, 1], "pivot": [1, 1], "anchoredPosition": [-8, -8], "sizeDelta": [80, 24]},
    {"type": "RichTextLabel", "text": "<color=#ff0>0</color>/3", "fontSize": 20, "alignment": "UpperRight"}]},
  {"name": "LoadingBar", "components": [
    {"type": "RectTransform", "anchor": [0.5, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 10], "sizeDelta": [200, 10]},
    {"type": "Image", "color": "#00ff00", "fillAmount": 0.5}]}
 ]})";

TEST(GuiTemplate, AScreenAuthoredAsATemplateDrawsAndTakesTapsByName) {
    engine::EngineContext context;
    RegisterGuiComponents();
    ObjectTemplate menu(nlohmann::json::parse(MENU), "menu.json", context);
    VirtualClock clock;
    Scene scene(clock);
    OffscreenDisplay display({320, 180});
    GuiSystem& gui = scene.AddSystem<GuiSystem>(scene, &display);
    FrameLoop loop(scene, true);
    SceneObject& ui = scene.Instantiate(menu);

    int clicks = 0;
    Button* play = ui.FindChild("PlaySingleButton")->GetComponent<Button>();
    ASSERT_NE(play, nullptr);
    auto clicked = play->onClick.AddListener([&] { ++clicks; });
    EXPECT_EQ(ui.FindChild("PlaySingleButton/Label")->GetComponent<TextLabel>()->text, "Play");
    EXPECT_EQ(ui.FindChild("KeyCount")->GetComponent<RichTextLabel>()->alignment, TextAlignment::UpperRight);

    EXPECT_TRUE(gui.Tap("PlaySingleButton"));   // the label on the button does not take the tap
    loop.RunFrame();
    display.Present();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(display.PixelAt(2, 2), (Color{0x20, 0x30, 0x40, 255}));
    // The bar: 200 wide from x 60, 10 high above the bottom; half of it is filled.
    EXPECT_EQ(display.PixelAt(61, 165), (Color{0, 255, 0, 255}));
    EXPECT_EQ(display.PixelAt(158, 165), (Color{0, 255, 0, 255}));
    EXPECT_EQ(display.PixelAt(162, 165), (Color{0x20, 0x30, 0x40, 255}));
    EXPECT_EQ(display.PixelAt(102, 92), Color::White());   // the button, left of its label
}

struct BadField {
    // A JSON array of components, pasted into the object Hud by the test.
    const char* components;
    const char* message;
};

// Found by googletest through the type's namespace; it prints a failing case as its JSON and not
// as raw bytes.
void PrintTo(const BadField& c, std::ostream* out) { *out << c.components; }

class GuiTemplateErrors : public ::testing::TestWithParam<BadField> {};

TEST_P(GuiTemplateErrors, NameTheFileTheObjectAndTheField) {
    engine::EngineContext context;
    RegisterGuiComponents();
    const std::string json = std::string(R"({"name": "Hud", "components": )") + GetParam().components + "}";
    try {
        ObjectTemplate t(nlohmann::json::parse(json), "hud.json", context);
        FAIL() << "built " << json;
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

// The cases cover a value out of range, a name outside a fixed set, a size of zero, a list of the
// wrong length, an unknown field and a malformed colour. The spelling interactible is what its
// case tests, and the message repeats it, so it must stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuiTemplateErrors,
    ::testing::Values(
        BadField{R"([{"type": "Image", "fillAmount": 1.5}])", "hud.json: object 'Hud': field 'fillAmount': 1.5 is out of range (0 to 1)"},
        BadField{R"([{"type": "TextLabel", "alignment": "Centre"}])",
                 "hud.json: object 'Hud': field 'alignment': expected one of UpperLeft, UpperCenter, UpperRight, "
                 "MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight"},
        BadField{R"([{"type": "RichTextLabel", "fontSize": 0}])",
                 "hud.json: object 'Hud': field 'fontSize': expected a size above 0"},
        BadField{R"([{"type": "Canvas", "safeAreaInsets": [1, 2, 3]}])",
                 "hud.json: object 'Hud': field 'safeAreaInsets': expected [left, bottom, right, top]"},
        BadField{R"([{"type": "Button", "interactible": false}])",
                 "hud.json: object 'Hud': field 'interactible': unknown field"},
        BadField{R"([{"type": "Image", "color": "yellow"}])",
                 "hud.json: object 'Hud': field 'color': expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] "
                 "from 0 to 1"}));

}  // namespace
