#include "engine/math/Range.h"

#include <charconv>
#include <cmath>

#include "engine/math/NumberText.h"

namespace engine {

std::string Range::FormatNumber(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char text[32];
    // Whole numbers in full (100000, not 1e+05); others in their shortest exact form.
    const bool whole = std::fabs(value) < 1e15 && value == std::trunc(value);
    if (!whole) return NumberText::Format(value);
    const auto [end, ec] = std::to_chars(text, text + sizeof text, static_cast<long long>(value));
    return ec == std::errc() ? std::string(text, end) : std::to_string(value);
}

std::string Range::Describe() const {
    std::string text = "(";
    text += FormatNumber(min);
    text += " to ";
    text += FormatNumber(max);
    text += ")";
    return text;
}

std::string Range::OutOfRange(const std::string& value) const {
    std::string text = value;
    text += " is out of range ";
    text += Describe();
    return text;
}

}  // namespace engine
