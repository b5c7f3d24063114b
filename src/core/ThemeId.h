#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace tagalong {

// Identifies one look of the game.
enum class ThemeId : int32_t {
    Default = 0,
    First = 1,
};

// The one table of theme names: authored fields and tables use these, the command line and the
// palettes their lower-case forms ("default", "first").
inline constexpr std::array<std::pair<const char*, ThemeId>, 2> THEME_ID_NAMES{{
    {"Default", ThemeId::Default},
    {"First", ThemeId::First},
}};

// A theme identifier by its authored name ("Default"), or by its lower-case name ("default").
std::optional<ThemeId> ThemeIdNamed(std::string_view name);
std::optional<ThemeId> ThemeIdNamedLowerCase(std::string_view name);
std::string ThemeIdLowerCaseName(ThemeId id);
// The names joined for a message: "Default or First", or "default or first".
std::string ThemeIdNameChoice(bool lowerCase);

// The trace's view of a theme identifier: {"value":N}.
inline nlohmann::json ToTracePayload(ThemeId id) { return {{"value", static_cast<int32_t>(id)}}; }

}  // namespace tagalong
