#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// A name or a value from outside (a script's widget, an option's value, a content object's name)
// as a message shows it: at most EXCERPT_LENGTH bytes, cut on a character boundary and marked with
// "...", so that a ten-megabyte name costs a line, not ten megabytes of log.
inline constexpr std::size_t EXCERPT_LENGTH = 80;

inline std::string Excerpt(std::string_view text) {
    if (text.size() <= EXCERPT_LENGTH) return std::string(text);
    std::size_t cut = EXCERPT_LENGTH - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;   // inside a UTF-8 character
    std::string shown(text.substr(0, cut));
    shown += "...";
    return shown;
}

}  // namespace engine
