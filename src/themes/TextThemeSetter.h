#pragma once
#include "themes/ThemeSetter.h"
#include "themes/UIThemeDef.h"

namespace tagalong {

// Gives the text label on its object a font of the theme's UI table.
class TextThemeSetter : public ThemeSetter {
public:
    UIThemeDef::FontId fontId = UIThemeDef::FontId::First;

    void ReadFields(engine::Fields& fields) override;

protected:
    void OnThemeSwitched(const ThemeDef* themeDef) override;
};

}  // namespace tagalong
