#pragma once
#include <string_view>

#include "core/ThemeId.h"
#include "engine/scene/Fields.h"

namespace tagalong {

// A theme identifier field, authored by its name ("Default") or its number.
inline void ReadThemeId(engine::Fields& fields, std::string_view name, ThemeId& out) {
    fields.ReadEnum(name, out, THEME_ID_NAMES);
}

}  // namespace tagalong
