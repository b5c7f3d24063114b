#include "themes/ThemeSetter.h"

#include "core/ThemeEvents.h"
#include "themes/ThemeDef.h"
#include "themes/ThemeManager.h"

namespace tagalong {

void ThemeSetter::OnCreate() { ThemeEvents::ThemeSwitchedEvent.Subscribe<&ThemeSetter::OnThemeSwitched>(this); }

void ThemeSetter::OnStart() {
    // Without a manager (a level shown on its own) the object keeps the look it was authored with.
    ThemeManager* manager = ThemeManager::Instance(GetScene());
    const ThemeDef* theme = manager ? manager->GetCurrentTheme() : nullptr;
    if (theme) OnThemeSwitched(theme);
}

}  // namespace tagalong
