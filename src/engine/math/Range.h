#pragma once
#include <string>

namespace engine {

// The numbers a setting accepts, both ends included. Every number read from content, scripts,
// settings or the command line has one, so that a slip of the keyboard (1e26 for 35) is refused
// with a clear line instead of slowing the game to a crawl.
struct Range {
    double min;
    double max;

    constexpr bool Contains(double value) const { return value >= min && value <= max; }   // false for NaN
    // "(0 to 1000)"
    std::string Describe() const;
    // "<value> is out of range (<min> to <max>)": the problem text every refusal of a number uses.
    std::string OutOfRange(const std::string& value) const;
    std::string OutOfRange(double value) const { return OutOfRange(FormatNumber(value)); }

    // The shortest text that reads back as the same number: 35, 100000, 0.25, 1e+26.
    static std::string FormatNumber(double value);
};

}  // namespace engine
