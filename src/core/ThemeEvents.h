#pragma once
#include "core/ThemeId.h"
#include "engine/events/Channel.h"

namespace tagalong {

class ThemeDef;

// A request to switch the look of the game, and the announcement of the theme switched to.
struct ThemeEvents {
    static constexpr const char* HUB = "ThemeEvents";

    static inline engine::Channel<ThemeId> SwitchThemeEvent{HUB, "SwitchThemeEvent"};
    static inline engine::Channel<const ThemeDef*> ThemeSwitchedEvent{HUB, "ThemeSwitchedEvent"};
};

}  // namespace tagalong
