#pragma once
#include "themes/ThemeSetter.h"

namespace tagalong {

// Gives the camera on its object the theme's background colour, when the theme has one.
class CameraThemeSetter : public ThemeSetter {
protected:
    void OnThemeSwitched(const ThemeDef* themeDef) override;
};

}  // namespace tagalong
