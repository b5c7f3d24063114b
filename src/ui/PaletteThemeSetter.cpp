#include "ui/PaletteThemeSetter.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/render/PixelArt.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "themes/SetterComponent.h"
#include "themes/ThemeDef.h"
#include "ui/ControlButton.h"
#include "ui/ThemeNames.h"

namespace tagalong {

std::string PaletteThemeSetter::PaletteName(ThemeId themeId) { return ThemeIdLowerCaseName(themeId); }

// Does not turn a sprite into null: one without a sheet, or without a version in the palette,
// comes back unchanged.
const engine::Sprite* PaletteThemeSetter::InThemePalette(const engine::Sprite* sprite, ThemeId themeId) {
    if (!sprite || !sprite->sheet) return sprite;
    const engine::Sprite* shown = sprite->sheet->InPalette(*sprite, PaletteName(themeId));
    return shown ? shown : sprite;
}

namespace {

// `mine` for the theme when listed, else `shown` in the theme's palette.
const engine::Sprite* ForTheme(const std::map<ThemeId, const engine::Sprite*>& mine, const engine::Sprite* shown,
                               ThemeId themeId) {
    const auto own = mine.find(themeId);
    return own != mine.end() ? own->second : PaletteThemeSetter::InThemePalette(shown, themeId);
}

void ReadSprites(engine::Fields& fields, const char* name, std::map<ThemeId, const engine::Sprite*>& out) {
    ReadPerTheme(fields, name, out, [&](const nlohmann::json& value) -> const engine::Sprite* {
        if (!value.is_string()) fields.Fail(name, "expected a sprite reference for each theme");
        try {
            return &engine::SpriteLibrary::Get(fields.Context(name), value.get<std::string>());
        } catch (const engine::ContentError& e) {
            fields.Fail(name, e.what());
        }
    });
}

}  // namespace

void PaletteThemeSetter::ReadFields(engine::Fields& fields) {
    ReadSprites(fields, "sprites", sprites);
    ReadSprites(fields, "pressedSprites", pressedSprites);
}

void PaletteThemeSetter::OnThemeSwitched(const ThemeDef* themeDef) {
    auto* image = SetterComponent<engine::Image>(*this, "PaletteThemeSetter", "Image");
    if (!image) return;
    const ThemeId id = themeDef->ThemeId;
    // The fallback starts from the sprite shown now, so one set by other code since the last
    // switch is the one recoloured.
    image->sprite = ForTheme(sprites, image->sprite, id);
    // Both kinds of button take their pressed look from the same map.
    if (auto* button = GetComponent<engine::Button>()) button->pressedSprite = ForTheme(pressedSprites, button->pressedSprite, id);
    if (auto* control = GetComponent<ControlButton>())
        control->pressedSprite = ForTheme(pressedSprites, control->pressedSprite, id);
}

}  // namespace tagalong
