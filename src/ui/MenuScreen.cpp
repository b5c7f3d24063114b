#include "ui/MenuScreen.h"

#include "core/GameData.h"
#include "core/ThemeEvents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/EngineContext.h"
#include "engine/gui/Button.h"
#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "themes/ThemeDef.h"
#include "themes/ThemeManager.h"
#include "ui/UIManagerAbstract.h"

namespace tagalong {

void MenuScreen::SetListeners() {
    PlaySingleButton->onClick.AddListener(*this, [this] { StartSingleGame(); });
    PlayOnlineButton->onClick.AddListener(*this, [this] { StartOnlineGame(); });
    LevelsButton->onClick.AddListener(*this, [this] { OpenLevels(); });
    if (ThemeButton) ThemeButton->onClick.AddListener(*this, [this] { SwitchTheme(); });
    if (SettingsButton) SettingsButton->onClick.AddListener(*this, [this] { OpenSettings(); });
}

void MenuScreen::OpenSettings() {
    if (UIManagerAbstract* ui = UIManagerAbstract::Instance(GetScene())) ui->OpenScreen(tagalong::ScreenId::Settings, true);
}

void MenuScreen::StartSingleGame() {
    if (UIManagerAbstract* ui = UIManagerAbstract::Instance(GetScene())) ui->OpenScreen(tagalong::ScreenId::Game, true);
}

void MenuScreen::StartOnlineGame() {
    if (UIManagerAbstract* ui = UIManagerAbstract::Instance(GetScene())) ui->OpenScreen(tagalong::ScreenId::Online, true);
}

void MenuScreen::OpenLevels() {
    if (UIManagerAbstract* ui = UIManagerAbstract::Instance(GetScene())) ui->OpenScreen(tagalong::ScreenId::Levels, true);
}

void MenuScreen::SwitchMode() {
    StartGameData data = GameData::Of(*GetScene()).CurrentStartGameData();
    switch (data.GameMode) {
        case GameMode::Single: data.GameMode = GameMode::Multiple; break;
        case GameMode::Multiple: data.GameMode = GameMode::Online; break;
        case GameMode::Online: data.GameMode = GameMode::Single; break;
    }
    GameData::Of(*GetScene()).SetCurrentStartGameData(data);
}

void MenuScreen::SwitchTheme() {
    ThemeManager* themes = ThemeManager::Instance(GetScene());
    const ThemeDef* current = themes ? themes->GetCurrentTheme() : nullptr;
    if (!current) return;
    const ThemeId other = current->ThemeId == ThemeId::Default ? ThemeId::First : ThemeId::Default;
    ThemeEvents::SwitchThemeEvent.Raise(other);
    // Saved only once the game shows it, so a catalogue without that theme saves nothing.
    const ThemeDef* now = themes->GetCurrentTheme();
    if (now && now->ThemeId == other) GameData::Of(*GetScene()).SetTheme(other);
}

void MenuScreen::ReadFields(engine::Fields& fields) {
    Screen::ReadFields(fields);
    fields.Read("PlaySingleButton", PlaySingleButton);
    fields.Read("PlayOnlineButton", PlayOnlineButton);
    fields.Read("LevelsButton", LevelsButton);
    fields.Read("ThemeButton", ThemeButton);
    fields.Read("SettingsButton", SettingsButton);
    if (!PlaySingleButton) fields.Fail("PlaySingleButton", "the menu needs its single play button");
    if (!PlayOnlineButton) fields.Fail("PlayOnlineButton", "the menu needs its online play button");
    if (!LevelsButton) fields.Fail("LevelsButton", "the menu needs its button to the level screen");
}

}  // namespace tagalong
