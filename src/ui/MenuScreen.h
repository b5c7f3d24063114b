#pragma once
#include "engine/scene/Ref.h"
#include "ui/Screen.h"

namespace engine {
class Button;
}

namespace tagalong {

// The menu: single play opens the game screen on the level reached last, the levels button the
// level screen, online play the online screen, and the theme button switches the game to its
// other look and remembers the choice for the next start.
class MenuScreen : public Screen {
public:
    engine::Ref<engine::Button> PlaySingleButton;
    engine::Ref<engine::Button> PlayOnlineButton;
    engine::Ref<engine::Button> LevelsButton;
    engine::Ref<engine::Button> ThemeButton;   // optional
    engine::Ref<engine::Button> SettingsButton;   // optional

    void StartSingleGame();
    void StartOnlineGame();
    void OpenLevels();
    void OpenSettings();
    // The saved game mode one step on: Single, Multiple, Online, Single again.
    void SwitchMode();
    // Raises SwitchThemeEvent with the theme that is not active and saves it once it is active.
    void SwitchTheme();

    void ReadFields(engine::Fields& fields) override;

protected:
    void SetListeners() override;
};

}  // namespace tagalong
