/*
 * Saves start parameters through the same ToTracePayload that serves the trace, so changing that
 * shape changes the saved text too, and reads them back without throwing on malformed text.
 */
#include "core/StartGameData.h"

namespace tagalong {

std::string StartGameData::ToJson() const { return ToTracePayload(*this).dump(); }

std::optional<StartGameData> StartGameData::FromJson(std::string_view json) {
    const auto parsed = nlohmann::json::parse(json, nullptr, /*allow_exceptions*/ false);
    if (!parsed.is_object()) return std::nullopt;   // a parse failure reads as "discarded", not an object
    StartGameData data;
    if (auto mode = parsed.find("GameMode"); mode != parsed.end()) {
        // The parser keeps 1 and 1.0 apart: 1 passes, while 1.0 is a float and is rejected like a
        // string.
        if (!mode->is_number_integer()) return std::nullopt;
        data.GameMode = static_cast<tagalong::GameMode>(mode->get<int32_t>());
    }
    return data;
}

nlohmann::json ToTracePayload(const StartGameData& data) {
    return {{"GameMode", static_cast<int32_t>(data.GameMode)}};
}

}  // namespace tagalong
