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

std::string PaletteThemeSetter::PaletteName(ThemeId themeId) { return themeId == ThemeId::First ? "first" : "default"; }

const engine::Sprite* PaletteThemeSetter::InThemePalette(const engine::Sprite* sprite, ThemeId themeId) {
    if (!sprite || !sprite->sheet) return sprite;
    const engine::Sprite* shown = sprite->sheet->InPalette(*sprite, PaletteName(themeId));
    return shown ? shown : sprite;
}

void PaletteThemeSetter::ReadFields(engine::Fields& fields) {
    ReadPerTheme(fields, "sprites", sprites, [&](const nlohmann::json& value) -> const engine::Sprite* {
        if (!value.is_string()) fields.Fail("sprites", "expected a sprite reference for each theme");
        try {
            return &engine::SpriteLibrary::Get(value.get<std::string>());
        } catch (const engine::ContentError& e) {
            fields.Fail("sprites", e.what());
        }
    });
}

void PaletteThemeSetter::OnThemeSwitched(const ThemeDef* themeDef) {
    auto* image = SetterComponent<engine::Image>(*this, "PaletteThemeSetter", "Image");
    if (!image) return;
    const ThemeId id = themeDef->ThemeId;
    const auto own = sprites.find(id);
    image->sprite = own != sprites.end() ? own->second : InThemePalette(image->sprite, id);
    if (auto* button = GetComponent<engine::Button>()) button->pressedSprite = InThemePalette(button->pressedSprite, id);
    if (auto* control = GetComponent<ControlButton>()) control->pressedSprite = InThemePalette(control->pressedSprite, id);
}

}  // namespace tagalong
