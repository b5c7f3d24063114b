#include "ui/ThemeNames.h"

namespace tagalong {

// The match is exact, case included: "first" gives no theme.
std::optional<ThemeId> ThemeIdNamed(std::string_view name) {
    if (name == "Default") return ThemeId::Default;
    if (name == "First") return ThemeId::First;
    return std::nullopt;
}

}  // namespace tagalong
