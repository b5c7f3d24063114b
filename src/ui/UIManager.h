#pragma once
#include "ui/UIManagerAbstract.h"

namespace tagalong {

class ThemeDef;

// The game's screen manager: opens the start screen at its creation, the menu when loading has
// ended, and passes the way back (Escape, a phone's back key) to the current screen every frame.
class UIManager : public UIManagerAbstract {
public:
    void Initialize() override;

protected:
    void OnFrame() override;

private:
    void OnAppLoaded();
    // Nothing to do, but its subscription lets the theme manager announce switches from the start.
    void OnThemeSwitched(const ThemeDef* themeDef);
};

}  // namespace tagalong
