/*
 * Keeps a colour per theme identifier and tints the graphic on its object with the active theme's,
 * leaving it untouched when that theme has none.
 */
#include "ui/ColorThemeSetter.h"

#include <string>

#include "engine/gui/Graphic.h"
#include "themes/SetterComponent.h"
#include "themes/ThemeDef.h"
#include "ui/ThemeNames.h"

namespace tagalong {

void ColorThemeSetter::ReadFields(engine::Fields& fields) {
    ReadPerTheme(fields, "colors", colors, [&](const nlohmann::json& value) {
        const std::optional<engine::Color> color =
            value.is_string() ? engine::ParseColor(value.get<std::string>()) : std::nullopt;
        // Fail must not return here, since the next line dereferences the optional.
        if (!color) fields.Fail("colors", "expected \"#rrggbb\" or \"#rrggbbaa\" for each theme");
        return *color;
    });
}

void ColorThemeSetter::OnThemeSwitched(const ThemeDef* themeDef) {
    auto* graphic = SetterComponent<engine::Graphic>(*this, "ColorThemeSetter", "text label or image");
    if (!graphic) return;
    const auto color = colors.find(themeDef->ThemeId);
    if (color == colors.end()) return;
    // The graphic's own alpha survives: #ff000080 on a graphic with alpha 255 gives opaque red.
    const uint8_t alpha = graphic->color.a;
    graphic->color = color->second;
    graphic->color.a = alpha;
}

}  // namespace tagalong
