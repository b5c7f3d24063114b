#include "themes/ThemeManager.h"

#include <string>

#include "core/GameData.h"
#include "core/ThemeEvents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/EngineContext.h"
#include "engine/log/Log.h"
#include "themes/ThemeDef.h"
#include "themes/ThemeIdField.h"

namespace tagalong {

const ThemeDef* ThemeManager::GetCurrentTheme() const {
    if (_currentThemeIndex < 0 || static_cast<size_t>(_currentThemeIndex) >= ThemeDefs.size()) return nullptr;
    const ThemeDef* theme = ThemeDefs[static_cast<size_t>(_currentThemeIndex)];
    if (theme && !theme->IsInitialized()) theme->Initialize();
    return theme;
}

void ThemeManager::ReadFields(engine::Fields& fields) {
    ReadThemeId(fields, "CurrentTheme", CurrentTheme);
    fields.Read("ThemeDefs", ThemeDefs);
    if (ThemeDefs.empty()) fields.Fail("ThemeDefs", "the catalogue needs at least one theme");
    bool found = false;
    for (size_t i = 0; i < ThemeDefs.size(); ++i) {
        if (!ThemeDefs[i]) fields.Fail("ThemeDefs[" + std::to_string(i) + "]", "expected the path of a theme");
        found = found || ThemeDefs[i]->ThemeId == CurrentTheme;
    }
    if (!found) fields.Fail("CurrentTheme", "no theme of the catalogue carries this identifier");
}

void ThemeManager::OnCreate() {
    // The command line wins over the player's saved choice, which wins over the authored theme; a
    // saved theme the catalogue no longer has is passed over.
    if (_chosenStartTheme) CurrentTheme = *_chosenStartTheme;
    else if (std::optional<tagalong::ThemeId> saved = GameData::Of(*GetScene()).Theme(); saved && HasTheme(*saved)) CurrentTheme = *saved;
    ThemeEvents::SwitchThemeEvent.Subscribe<&ThemeManager::OnSwitchTheme>(this);
    // A start theme the catalogue lacks leaves the first entry active.
    _startThemeFound = SelectTheme(CurrentTheme);
}

bool ThemeManager::HasTheme(tagalong::ThemeId themeId) const {
    for (const ThemeDef* theme : ThemeDefs)
        if (theme && theme->ThemeId == themeId) return true;
    return false;
}

void ThemeManager::OnStart() {
    // A missing start theme was reported at creation and is not looked for again.
    if (_startThemeFound) ThemeEvents::SwitchThemeEvent.Raise(CurrentTheme);
}

void ThemeManager::OnSwitchTheme(tagalong::ThemeId themeId) {
    if (!ThemeEvents::ThemeSwitchedEvent.HasSubscribers()) return;
    const ThemeDef* theme = SwitchTheme(themeId);
    if (theme) ThemeEvents::ThemeSwitchedEvent.Raise(theme);
}

const ThemeDef* ThemeManager::SwitchTheme(tagalong::ThemeId themeId) {
    if (!SelectTheme(themeId)) return nullptr;
    const ThemeDef* theme = ThemeDefs[static_cast<size_t>(_currentThemeIndex)];
    theme->Initialize();
    return theme;
}

bool ThemeManager::SelectTheme(tagalong::ThemeId themeId) {
    for (size_t i = 0; i < ThemeDefs.size(); ++i) {
        const ThemeDef* theme = ThemeDefs[i];
        if (theme && theme->ThemeId == themeId) {
            _currentThemeIndex = static_cast<int32_t>(i);
            return true;
        }
    }
    engine::Log::Warning("[ThemeManager] No theme carries identifier " + std::to_string(static_cast<int32_t>(themeId)) +
                         "; the current theme stays.");
    return false;
}

}  // namespace tagalong
