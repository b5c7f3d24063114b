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
// The start theme is chosen at the manager's creation, so whatever starts before or after the manager
// reads it from GetCurrentTheme(), which builds the active theme's tables if nothing has yet. The one
// switch at start is the raise of SwitchThemeEvent with CurrentTheme at the manager's own start,
// which announces the start theme to everyone subscribed by then.
class ThemeManager : public ToSingleton<ThemeManager> {
public:
    tagalong::ThemeId CurrentTheme = tagalong::ThemeId::Default;   // the start theme; never written by a switch
    std::vector<const ThemeDef*> ThemeDefs;

    // The active theme, its tables built; before the start switch the start theme (or the first
    // entry of ThemeDefs when none carries it). None on an empty catalogue.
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
    // Makes the first entry carrying `themeId` active, tables untouched; false (after the same
    // warning) when no entry carries it.
    bool SelectTheme(tagalong::ThemeId themeId);

    int32_t _currentThemeIndex = 0;
    bool _startThemeFound = false;
    static inline std::optional<tagalong::ThemeId> _chosenStartTheme;
};

}  // namespace tagalong
