#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/ThemeId.h"
#include "engine/scene/Fields.h"

namespace tagalong {

// Reads a field written as {"Default": value, "First": value}, each value read by `readValue`
// (which fails the field itself); an unknown theme name fails the field.
template <class T, class ReadValue>
void ReadPerTheme(engine::Fields& fields, std::string_view name, std::map<ThemeId, T>& out, ReadValue readValue) {
    const nlohmann::json* table = fields.Raw(name);
    if (!table) return;
    if (!table->is_object()) fields.Fail(name, "expected {\"Default\": ..., \"First\": ...}");
    out.clear();
    for (const auto& [key, value] : table->items()) {
        const std::optional<ThemeId> id = ThemeIdNamed(key);
        if (!id) fields.Fail(name, "unknown theme '" + key + "': expected " + ThemeIdNameChoice(false));
        out[*id] = readValue(value);
    }
}

}  // namespace tagalong
