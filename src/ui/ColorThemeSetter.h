#pragma once
#include <map>

#include "core/ThemeId.h"
#include "engine/render/Color.h"
#include "themes/ThemeSetter.h"

namespace tagalong {

// Gives the graphic on its object (a text label or an image) the colour authored for the active
// theme, keeping the alpha it has (a fading text goes on fading); a theme not listed leaves the
// colour as it is.
class ColorThemeSetter : public ThemeSetter {
public:
    std::map<ThemeId, engine::Color> colors;

    void ReadFields(engine::Fields& fields) override;

protected:
    void OnThemeSwitched(const ThemeDef* themeDef) override;
};

}  // namespace tagalong
