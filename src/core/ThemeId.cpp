#include "core/ThemeId.h"

#include <cctype>

namespace tagalong {
namespace {

std::string LowerCaseThemeName(const char* name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

std::optional<ThemeId> ThemeIdNamed(std::string_view name) {
    for (const auto& [authored, id] : THEME_ID_NAMES)
        if (name == authored) return id;
    return std::nullopt;
}

std::optional<ThemeId> ThemeIdNamedLowerCase(std::string_view name) {
    for (const auto& [authored, id] : THEME_ID_NAMES)
        if (name == LowerCaseThemeName(authored)) return id;
    return std::nullopt;
}

std::string ThemeIdLowerCaseName(ThemeId id) {
    for (const auto& [authored, each] : THEME_ID_NAMES)
        if (each == id) return LowerCaseThemeName(authored);
    return std::to_string(static_cast<int32_t>(id));
}

std::string ThemeIdNameChoice(bool lowerCase) {
    std::string choice;
    for (size_t i = 0; i < THEME_ID_NAMES.size(); ++i) {
        if (i > 0) choice += i + 1 == THEME_ID_NAMES.size() ? " or " : ", ";
        choice += lowerCase ? LowerCaseThemeName(THEME_ID_NAMES[i].first) : THEME_ID_NAMES[i].first;
    }
    return choice;
}

}  // namespace tagalong
