#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "core/ThemeId.h"
#include "core/ToSingleton.h"

namespace tagalong {

class ThemeDef;

// Holds the catalogue of themes and switches the active one by identifier when SwitchThemeEvent is
// raised, announcing each switch on ThemeSwitchedEvent.
//
// The start theme is in place from the manager's creation: it switches to CurrentTheme then, without
// announcing (nothing that re-skins itself exists yet), so whatever starts before or after the
// manager reads the start theme, tables built, from GetCurrentTheme(). At its own start it raises
// SwitchThemeEvent with CurrentTheme, which announces the start theme to everyone subscribed by then.
class ThemeManager : public ToSingleton<ThemeManager> {
public:
    tagalong::ThemeId CurrentTheme = tagalong::ThemeId::Default;   // the start theme; never written by a switch
    std::vector<const ThemeDef*> ThemeDefs;

    // The active theme; before any switch the first entry of ThemeDefs. None on an empty catalogue.
    const ThemeDef* GetCurrentTheme() const;

    // The start theme chosen on the command line replaces the authored CurrentTheme (and the theme
    // the player saved) of managers created from now on; nullopt goes back to those.
    static void ChooseStartTheme(std::optional<tagalong::ThemeId> theme) { _chosenStartTheme = theme; }

    void ReadFields(engine::Fields& fields) override;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    bool HasTheme(tagalong::ThemeId themeId) const;
    void OnSwitchTheme(tagalong::ThemeId themeId);
    // The first entry carrying `themeId`, made active with its tables built; none (after one warning)
    // when no entry carries it, and the active theme stays.
    const ThemeDef* SwitchTheme(tagalong::ThemeId themeId);

    int32_t _currentThemeIndex = 0;
    bool _startThemeFound = false;
    static inline std::optional<tagalong::ThemeId> _chosenStartTheme;
};

}  // namespace tagalong
