#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../themes/ThemeTestScene.h"
#include "core/RegisterCore.h"
#include "engine/scene/EngineContext.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/TextLabel.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/ObjectTemplate.h"
#include "ui/PaletteThemeSetter.h"
#include "ui/RegisterUi.h"

using namespace tagalong;
using namespace tagalong::testing;

namespace {

// The game's two themes from the shipped catalogue, starting on the night.
class ThemeLookSettersTest : public ThemeTestScene {
protected:
    ThemeLookSettersTest() {
        RegisterCoreComponents();
        RegisterUiComponents();
        ThemeManager::ChooseStartTheme(ThemeId::First);
        scene.Instantiate(scene.Context().Templates().Load("templates/managers/ThemeManager.json"));
        scene.RunStarts();
    }

    engine::SceneObject& Place(const std::string& json) {
        templates.push_back(std::make_unique<engine::ObjectTemplate>(nlohmann::json::parse(json), "test/look.json", scene.Context()));
        engine::SceneObject& object = scene.Instantiate(*templates.back());
        scene.RunStarts();
        return object;
    }

    // Holding pointers keeps each template at a fixed address while the list grows, and alive
    // until the fixture goes.
    std::vector<std::unique_ptr<engine::ObjectTemplate>> templates;
};

// A missing sprite becomes a plain word, so a comparison fails with a readable message instead of
// dereferencing null.
std::string Shown(const engine::Sprite* sprite) { return sprite ? sprite->reference : "none"; }

}  // namespace

// A button drawn in the meadow palette turns to the night one at its start, face and pressed look,
// and back with every switch; a picture with its own sprite per theme takes that one.
TEST_F(ThemeLookSettersTest, ImagesAndPressedLooksFollowTheThemesPalette) {
    // Without tables the setter derives the look from the authored sprite: button_moon becomes
    // button_moon:first under the First theme.
    engine::SceneObject& button = Place(R"({"name": "Theme", "components": [
        {"type": "Image", "sprite": "art/ui.json#button_moon"},
        {"type": "Button", "pressedSprite": "art/ui.json#button_moon_pressed"},
        {"type": "PaletteThemeSetter"}]})");
    // This table has an entry for First only, and the entry wins over the palette rule: the face
    // is button_sun:first, not button_moon:first.
    engine::SceneObject& toggle = Place(R"({"name": "Toggle", "components": [
        {"type": "Image", "sprite": "art/ui.json#button_moon"},
        {"type": "Button", "pressedSprite": "art/ui.json#button_moon_pressed"},
        {"type": "PaletteThemeSetter", "sprites": {"First": "art/ui.json#button_sun:first"},
                                       "pressedSprites": {"First": "art/ui.json#button_sun_pressed:first"}}]})");
    engine::SceneObject& backdrop = Place(R"({"name": "Backdrop", "components": [
        {"type": "Image", "sprite": "art/backdrops.json#backdrop_meadow"},
        {"type": "PaletteThemeSetter", "sprites": {"Default": "art/backdrops.json#backdrop_meadow",
                                                    "First": "art/backdrops.json#backdrop_city:first"}}]})");
    // These look the sprite up on each call, because a switch replaces the pointer in the
    // component.
    auto face = [&] { return Shown(button.GetComponent<engine::Image>()->sprite); };
    auto pressed = [&] { return Shown(button.GetComponent<engine::Button>()->pressedSprite); };
    auto picture = [&] { return Shown(backdrop.GetComponent<engine::Image>()->sprite); };

    EXPECT_EQ(face(), "art/ui.json#button_moon:first");
    EXPECT_EQ(pressed(), "art/ui.json#button_moon_pressed:first");
    EXPECT_EQ(picture(), "art/backdrops.json#backdrop_city:first");
    EXPECT_EQ(Shown(toggle.GetComponent<engine::Image>()->sprite), "art/ui.json#button_sun:first");
    EXPECT_EQ(Shown(toggle.GetComponent<engine::Button>()->pressedSprite), "art/ui.json#button_sun_pressed:first");
    ThemeEvents::SwitchThemeEvent.Raise(ThemeId::Default);
    // Back on Default the palette suffix is gone again, so switching does not pile suffixes onto
    // the reference.
    EXPECT_EQ(face(), "art/ui.json#button_moon");
    EXPECT_EQ(pressed(), "art/ui.json#button_moon_pressed");
    EXPECT_EQ(picture(), "art/backdrops.json#backdrop_meadow");
    ThemeEvents::SwitchThemeEvent.Raise(ThemeId::First);
    EXPECT_EQ(face(), "art/ui.json#button_moon:first");
    EXPECT_EQ(picture(), "art/backdrops.json#backdrop_city:first");
}

// A sprite whose file has no palette of the theme (a single-look tile file) stays as it is.
TEST_F(ThemeLookSettersTest, ASpriteWithoutTheThemesPaletteStays) {
    const engine::Sprite* tile = Art("art/tiles_default.json#GroundTopTile");
    // Pointers are compared, so the very same sprite must come back, not an equal copy. Null
    // passes through as null, which lets an image without a sprite carry a setter.
    EXPECT_EQ(PaletteThemeSetter::InThemePalette(tile, ThemeId::First), tile);
    EXPECT_EQ(PaletteThemeSetter::InThemePalette(nullptr, ThemeId::First), nullptr);
    EXPECT_EQ(PaletteThemeSetter::InThemePalette(Art("art/ui.json#panel"), ThemeId::First), Art("art/ui.json#panel:first"));
}

// Text takes each theme's colour and keeps its alpha, so a text fading out is not made opaque.
TEST_F(ThemeLookSettersTest, TextTakesTheThemesColourAndKeepsItsAlpha) {
    // The authored alpha 80 differs from full opacity, and the table colours give no alpha of
    // their own. Under First, #00000080 with #3ff2ee must therefore give 3f f2 ee 80.
    engine::SceneObject& text = Place(R"({"name": "Finish", "components": [
        {"type": "TextLabel", "text": "finish", "color": "#00000080"},
        {"type": "ColorThemeSetter", "colors": {"Default": "#3b2a2a", "First": "#3ff2ee"}}]})");
    auto& label = *text.GetComponent<engine::TextLabel>();
    EXPECT_EQ(label.color, (engine::Color{0x3f, 0xf2, 0xee, 0x80}));
    ThemeEvents::SwitchThemeEvent.Raise(ThemeId::Default);
    EXPECT_EQ(label.color, (engine::Color{0x3b, 0x2a, 0x2a, 0x80}));
}

// The tables fail in turn on an unknown theme name, a sprite that does not exist, a number in
// place of a reference, an unreadable colour and a list in place of an object.
TEST_F(ThemeLookSettersTest, BadTablesNameTheirField) {
    const char* bad[] = {
        R"({"name": "A", "components": [{"type": "Image"}, {"type": "PaletteThemeSetter", "sprites": {"Dusk": "art/ui.json#panel"}}]})",
        R"({"name": "B", "components": [{"type": "Image"}, {"type": "PaletteThemeSetter", "sprites": {"First": "art/ui.json#nothing"}}]})",
        R"({"name": "E", "components": [{"type": "Image"}, {"type": "PaletteThemeSetter", "pressedSprites": {"Default": 3}}]})",
        R"({"name": "C", "components": [{"type": "TextLabel"}, {"type": "ColorThemeSetter", "colors": {"First": "cyan"}}]})",
        R"({"name": "D", "components": [{"type": "TextLabel"}, {"type": "ColorThemeSetter", "colors": ["#ffffff"]}]})",
    };
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        try {
            Place(json);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // tables are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("test/look.json"), std::string::npos) << message;
            // Leaving out the first letter lets one search match both sprites' and
            // pressedSprites', and the closing quote ties it to a quoted field name.
            EXPECT_TRUE(message.find("prites'") != std::string::npos || message.find("colors'") != std::string::npos) << message;
        }
    }
}
