#pragma once
#include "themes/ThemeSetter.h"

namespace tagalong {

// Gives the floor button's face, raised and pressed, the theme's button sprites.
class ButtonLookThemeSetter : public ThemeSetter {
protected:
    void OnThemeSwitched(const ThemeDef* themeDef) override;
};

}  // namespace tagalong
