#include "ui/ScreenId.h"

#include <array>
#include <string>
#include <utility>

#include "engine/scene/Fields.h"

namespace tagalong {
namespace {

// The one table of screen names, in the order of their numbers.
constexpr std::array<std::pair<const char*, ScreenId>, 8> SCREEN_ID_NAMES{{
    {"None", ScreenId::None},
    {"AppStart", ScreenId::AppStart},
    {"Menu", ScreenId::Menu},
    {"Game", ScreenId::Game},
    {"Pause", ScreenId::Pause},
    {"Online", ScreenId::Online},
    {"Levels", ScreenId::Levels},
    {"Settings", ScreenId::Settings},
}};

}  // namespace

const char* ScreenIdName(ScreenId id) {
    for (const auto& [name, each] : SCREEN_ID_NAMES)
        if (each == id) return name;
    return "Unknown";
}

void ReadScreenId(engine::Fields& fields, const char* name, ScreenId& out) {
    fields.ReadEnum(name, out, SCREEN_ID_NAMES);
    const auto value = static_cast<int32_t>(out);
    if (value >= 0 && value <= static_cast<int32_t>(SCREEN_ID_NAMES.back().second)) return;
    std::string allowed;
    for (const auto& [each, id] : SCREEN_ID_NAMES) allowed += (allowed.empty() ? "" : ", ") + std::string(each);
    fields.Fail(name, "expected one of " + allowed);
}

}  // namespace tagalong
