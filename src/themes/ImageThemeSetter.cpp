#include "themes/ImageThemeSetter.h"

#include "engine/gui/Image.h"
#include "themes/SetterComponent.h"
#include "themes/ThemeDef.h"

namespace tagalong {

void ImageThemeSetter::ReadFields(engine::Fields& fields) {
    fields.ReadEnum("UIElementId", UIElementId, UI_THEME_SPRITE_NAMES);
    if (UIElementId < UI_THEME_SPRITE_NAMES.front().second || UIElementId > UI_THEME_SPRITE_NAMES.back().second)
        fields.Fail("UIElementId", "an image takes one of the UI table's sprites");
}

void ImageThemeSetter::OnThemeSwitched(const ThemeDef* themeDef) {
    auto* image = SetterComponent<engine::Image>(*this, "ImageThemeSetter", "Image");
    if (!image || !themeDef->UIThemeDef) return;
    // An entry can hold a font or a sprite, so its kind is tested before AsSprite.
    ThemeResource entry = themeDef->UIThemeDef->GetUIElement(UIElementId);
    if (entry.IsFont()) return;   // not a sprite: the image keeps the one it has
    image->sprite = entry.AsSprite();
}

}  // namespace tagalong
