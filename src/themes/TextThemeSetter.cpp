/*
 * Reads one of two font identifiers and, on each theme switch, hands the label that entry of the
 * theme's font table.
 */
#include "themes/TextThemeSetter.h"

#include "engine/gui/TextLabel.h"
#include "themes/SetterComponent.h"
#include "themes/ThemeDef.h"

namespace tagalong {

void TextThemeSetter::ReadFields(engine::Fields& fields) {
    fields.ReadEnum("fontId", fontId, {{"First", UIThemeDef::FontId::First}, {"Second", UIThemeDef::FontId::Second}});
    if (fontId != UIThemeDef::FontId::First && fontId != UIThemeDef::FontId::Second)
        fields.Fail("fontId", "expected First or Second");
}

void TextThemeSetter::OnThemeSwitched(const ThemeDef* themeDef) {
    auto* label = SetterComponent<engine::TextLabel>(*this, "TextThemeSetter", "TextLabel");
    if (!label || !themeDef->UIThemeDef) return;
    // The font table has to be built by now, or GetFont throws; ThemeManager initializes a theme
    // before announcing it.
    label->font = themeDef->UIThemeDef->GetFont(fontId).AsFont();
}

}  // namespace tagalong
