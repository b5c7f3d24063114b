#pragma once
#include <cstdint>

namespace engine {
class Fields;
}

namespace tagalong {

// The screens of the interface. Pause is a panel of the game screen, so no screen carries it.
enum class ScreenId : int32_t {
    None = 0,
    AppStart = 1,
    Menu = 2,
    Game = 3,
    Pause = 4,
    Online = 5,
    Levels = 6,
    Settings = 7,
};

// "AppStart", "Menu", ...: the name the trace and messages use.
const char* ScreenIdName(ScreenId id);

// A screen identifier field, authored by its name ("Menu") or its number.
void ReadScreenId(engine::Fields& fields, const char* name, ScreenId& out);

}  // namespace tagalong
