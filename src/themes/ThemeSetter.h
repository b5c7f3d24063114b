#pragma once
#include "engine/scene/Component.h"

namespace tagalong {

class ThemeDef;

// The base of the components that re-skin one component of their own object from the active theme:
// at their start from the manager's current theme, and again on every announced switch.
class ThemeSetter : public engine::Component {
protected:
    virtual void OnThemeSwitched(const ThemeDef* themeDef) = 0;

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace tagalong
