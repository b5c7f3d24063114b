#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Numbers as text, the same on every platform: the shortest text that reads back as the same
// double, in the form std::to_chars gives (fixed or scientific, whichever is shorter, fixed on a
// tie: 0.25, 1e+26, 1e-05), and a parser that takes exactly what std::from_chars takes. Written
// out because not every standard library has the floating-point forms of those.
class NumberText {
public:
    static constexpr std::size_t MAX_LENGTH = 32;

    // Writes the text into `out` (no terminating zero) and returns its length.
    static std::size_t Write(double value, char (&out)[MAX_LENGTH]);
    static std::string Format(double value);

    // True when the whole text is one number; `out` is left alone otherwise. No leading blanks, no
    // '+', no hexadecimal; a number too large for the type is refused.
    static bool Parse(std::string_view text, double& out);
    static bool Parse(std::string_view text, float& out);
};

}  // namespace engine
