#pragma once
#include <cstdint>

#include <nlohmann/json.hpp>

namespace tagalong {

// Identifies one look of the game.
enum class ThemeId : int32_t {
    Default = 0,
    First = 1,
};

// The trace's view of a theme identifier: {"value":N}.
inline nlohmann::json ToTracePayload(ThemeId id) { return {{"value", static_cast<int32_t>(id)}}; }

}  // namespace tagalong
