#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/GameMode.h"

namespace tagalong {

// The start parameters of a game, saved as {"GameMode":M}.
struct StartGameData {
    tagalong::GameMode GameMode = tagalong::GameMode::Single;

    StartGameData() = default;
    explicit StartGameData(tagalong::GameMode mode) : GameMode(mode) {}

    // {"GameMode":1}, without spaces.
    std::string ToJson() const;
    // A missing "GameMode" leaves Single and other members are ignored; none when the text is not
    // a JSON object or its "GameMode" is not an integer.
    static std::optional<StartGameData> FromJson(std::string_view json);

    bool operator==(const StartGameData&) const = default;
};

// The trace's view of start parameters: {"GameMode":M}.
nlohmann::json ToTracePayload(const StartGameData& data);

}  // namespace tagalong
