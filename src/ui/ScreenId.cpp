#include "ui/ScreenId.h"

#include "engine/scene/Fields.h"

namespace tagalong {

const char* ScreenIdName(ScreenId id) {
    switch (id) {
        case ScreenId::None: return "None";
        case ScreenId::AppStart: return "AppStart";
        case ScreenId::Menu: return "Menu";
        case ScreenId::Game: return "Game";
        case ScreenId::Pause: return "Pause";
        case ScreenId::Online: return "Online";
        case ScreenId::Levels: return "Levels";
    }
    return "Unknown";
}

void ReadScreenId(engine::Fields& fields, const char* name, ScreenId& out) {
    fields.ReadEnum(name, out,
                    {{"None", ScreenId::None},
                     {"AppStart", ScreenId::AppStart},
                     {"Menu", ScreenId::Menu},
                     {"Game", ScreenId::Game},
                     {"Pause", ScreenId::Pause},
                     {"Online", ScreenId::Online},
                     {"Levels", ScreenId::Levels}});
    const auto value = static_cast<int32_t>(out);
    if (value < 0 || value > static_cast<int32_t>(ScreenId::Levels))
        fields.Fail(name, "expected one of None, AppStart, Menu, Game, Pause, Online, Levels");
}

}  // namespace tagalong
