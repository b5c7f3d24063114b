/*
 * Keeps a theme's fonts and button sprites as plain fields and serves them by identifier from two
 * maps. ReadFields fills the fields, Initialize copies them into the maps, and the getters read
 * only the maps. A field changed later therefore shows up only after another Initialize.
 */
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
    elements.emplace(UIElement::PauseButtonSprite, ThemeResource(PauseButtonSprite));
    elements.emplace(UIElement::RestartButtonSprite, ThemeResource(RestartButtonSprite));
    elements.emplace(UIElement::LeftControlButtonSprite, ThemeResource(LeftControlButtonSprite));
    elements.emplace(UIElement::RightControlButtonSprite, ThemeResource(RightControlButtonSprite));
    elements.emplace(UIElement::JumpControlButtonSprite, ThemeResource(JumpControlButtonSprite));
    elements.emplace(UIElement::SkipButtonSprite, ThemeResource(SkipButtonSprite));
    elements.emplace(UIElement::PlayButtonSprite, ThemeResource(PlayButtonSprite));
    elements.emplace(UIElement::KeySprite, ThemeResource(KeySprite));
    // Font sits in both maps: GetUIElement(Font) and GetFont(First) give equal resources.
    _uiFonts->emplace(FontId::First, ThemeResource(Font));
    _uiFonts->emplace(FontId::Second, ThemeResource(FontSecond));
}

ThemeResource UIThemeDef::GetUIElement(UIElement uIElement) const { return BuiltTable(_uiElements, "UI", File()).at(uIElement); }

ThemeResource UIThemeDef::GetFont(FontId fontId) const { return BuiltTable(_uiFonts, "UI", File()).at(fontId); }

// No field is required here; one left null becomes an empty entry.
void UIThemeDef::ReadFields(engine::Fields& fields) {
    fields.Read("Font", Font);
    fields.Read("FontSecond", FontSecond);
    fields.Read("PauseButtonSprite", PauseButtonSprite);
    fields.Read("RestartButtonSprite", RestartButtonSprite);
    fields.Read("LeftControlButtonSprite", LeftControlButtonSprite);
    fields.Read("RightControlButtonSprite", RightControlButtonSprite);
    fields.Read("JumpControlButtonSprite", JumpControlButtonSprite);
    fields.Read("SkipButtonSprite", SkipButtonSprite);
    fields.Read("PlayButtonSprite", PlayButtonSprite);
    fields.Read("KeySprite", KeySprite);
}

}  // namespace tagalong
