#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A face of a font file the system has installed.
struct InstalledFace {
    std::string file;
    int index = 0;
};

// The system's fonts through fontconfig, where the build has it (TAGALONG_FONTCONFIG); without it
// every lookup finds nothing and the game draws only with the fonts it ships.
namespace installed_fonts {
constexpr bool Available();
// Scalable installed faces, best match first, that claim every character of `utf8`.
std::vector<InstalledFace> Covering(std::string_view utf8);
// The installed face of a family named exactly (case aside), such as "WenQuanYi Micro Hei".
std::optional<InstalledFace> OfFamily(std::string_view family);
}  // namespace installed_fonts

constexpr bool installed_fonts::Available() {
#if TAGALONG_FONTCONFIG
    return true;
#else
    return false;
#endif
}

}  // namespace engine
