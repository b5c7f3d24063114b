#include "themes/UIThemeDef.h"

#include <stdexcept>

#include "engine/render/Font.h"
#include "engine/render/Sprite.h"

namespace tagalong {

void UIThemeDef::Initialize() const {
    // Both maps start empty because a map's emplace leaves an existing key alone; without this a
    // second call would keep the old entries. IsInitialized looks at the element map only, so the
    // two are built together.
    _uiElements.emplace();
    _uiFonts.emplace();
    SetDictionary();
}

void UIThemeDef::SetDictionary() const {
    auto& elements = *_uiElements;
    elements.emplace(UIElement::Font, ThemeResource(Font));
    for (const UIThemeSpriteEntry& entry : UI_THEME_SPRITES) elements.emplace(entry.id, ThemeResource(this->*entry.sprite));
    _uiFonts->emplace(FontId::First, ThemeResource(Font));
    _uiFonts->emplace(FontId::Second, ThemeResource(FontSecond));
}

ThemeResource UIThemeDef::GetUIElement(UIElement uIElement) const { return BuiltTable(_uiElements, "UI", File()).at(uIElement); }

ThemeResource UIThemeDef::GetFont(FontId fontId) const { return BuiltTable(_uiFonts, "UI", File()).at(fontId); }

void UIThemeDef::ReadFields(engine::Fields& fields) {
    fields.Read("Font", Font);
    fields.Read("FontSecond", FontSecond);
    for (const UIThemeSpriteEntry& entry : UI_THEME_SPRITES) fields.Read(entry.name, this->*entry.sprite);
}

}  // namespace tagalong
