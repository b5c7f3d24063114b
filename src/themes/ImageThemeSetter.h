#pragma once
#include "themes/ThemeSetter.h"
#include "themes/UIThemeDef.h"

namespace tagalong {

// Gives the UI image on its object a sprite of the theme's UI table.
class ImageThemeSetter : public ThemeSetter {
public:
    UIThemeDef::UIElement UIElementId = UIThemeDef::UIElement::PauseButtonSprite;   // a sprite: never Font

    void ReadFields(engine::Fields& fields) override;

protected:
    void OnThemeSwitched(const ThemeDef* themeDef) override;
};

}  // namespace tagalong
