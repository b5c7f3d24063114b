#include "engine/math/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// std::from_chars reads neither blanks nor a sign of its own nor hexadecimal, which strtod does.
bool NumberTextAccepts(std::string_view text) {
    if (text.empty() || text.size() >= NumberText::MAX_LENGTH * 8) return false;
    const char first = text[0];
    if (first == '+' || first == ' ' || (first >= '\t' && first <= '\r')) return false;
    return text.find_first_of("xX") == std::string_view::npos;
}

template <class N, class Read>
bool NumberTextParse(std::string_view text, N& out, Read read) {
    if (!NumberTextAccepts(text)) return false;
    char copy[NumberText::MAX_LENGTH * 8];
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    char* end = nullptr;
    errno = 0;
    const N value = read(copy, &end);
    if (end != copy + text.size()) return false;
    // Too large, or too small to be anything but zero; a subnormal number is still a number.
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return false;
    out = value;
    return true;
}

// Whether `digits` significant digits read back as `value`, written into `out` in scientific form
// when they do. The nearest such text is the correctly rounded one, or, where a power of two makes
// the gap below a double narrower than the one above, its neighbour in the last digit.
bool NumberTextShortestWith(double value, int digits, char (&out)[NumberText::MAX_LENGTH]) {
    std::snprintf(out, sizeof out, "%.*e", digits - 1, value);
    const double nearest = std::strtod(out, nullptr);
    if (nearest == value || digits == 17) return true;
    const bool negative = out[0] == '-';
    const char* mantissa = out + (negative ? 1 : 0);
    const char* e = std::strchr(mantissa, 'e');
    const int exponent = std::atoi(e + 1);
    unsigned long long whole = 0;
    for (const char* c = mantissa; c < e; ++c)
        if (*c != '.') whole = whole * 10 + static_cast<unsigned>(*c - '0');
    const bool up = std::fabs(nearest) < std::fabs(value);
    const unsigned long long neighbour = up ? whole + 1 : whole - 1;
    char text[NumberText::MAX_LENGTH * 2];
    const int length = std::snprintf(text, sizeof text, "%llu", neighbour);
    if (length != digits) return false;   // a carry or a borrow changes the exponent: no nearer text
    char candidate[NumberText::MAX_LENGTH];
    int at = 0;
    if (negative) candidate[at++] = '-';
    candidate[at++] = text[0];
    if (digits > 1) {
        candidate[at++] = '.';
        for (int i = 1; i < digits; ++i) candidate[at++] = text[i];
    }
    std::snprintf(candidate + at, sizeof candidate - static_cast<std::size_t>(at), "e%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    if (std::strtod(candidate, nullptr) != value) return false;
    std::memcpy(out, candidate, sizeof candidate);
    return true;
}

}  // namespace

std::size_t NumberText::Write(double value, char (&out)[MAX_LENGTH]) {
    if (std::isnan(value)) return static_cast<std::size_t>(std::snprintf(out, MAX_LENGTH, std::signbit(value) ? "-nan" : "nan"));
    if (std::isinf(value)) return static_cast<std::size_t>(std::snprintf(out, MAX_LENGTH, value > 0 ? "inf" : "-inf"));
    // The fewest significant digits that read back as the same double, in scientific form.
    char scientific[MAX_LENGTH];
    for (int digits = 1; digits <= 17; ++digits)
        if (NumberTextShortestWith(value, digits, scientific)) break;
    // The same digits in fixed form: "-d.ddde+XX" becomes "-ddd00" or "0.000ddd" or "dd.dd".
    const bool negative = scientific[0] == '-';
    const char* mantissa = scientific + (negative ? 1 : 0);
    const char* e = std::strchr(mantissa, 'e');
    const int exponent = std::atoi(e + 1);
    char significant[MAX_LENGTH];
    int count = 0;
    for (const char* c = mantissa; c < e; ++c)
        if (*c != '.') significant[count++] = *c;
    char fixed[MAX_LENGTH * 12];
    int length = 0;
    if (negative) fixed[length++] = '-';
    if (exponent < 0) {
        fixed[length++] = '0';
        fixed[length++] = '.';
        for (int i = 0; i < -exponent - 1; ++i) fixed[length++] = '0';
        for (int i = 0; i < count; ++i) fixed[length++] = significant[i];
    } else if (exponent >= count - 1) {
        // A whole number in fixed form is written exactly, as to_chars does: 72057594037927936, not ...940.
        length = std::snprintf(fixed, sizeof fixed, "%.0f", value);
    } else {
        for (int i = 0; i < count; ++i) {
            if (i == exponent + 1) fixed[length++] = '.';
            fixed[length++] = significant[i];
        }
    }
    const int scientificLength = static_cast<int>(std::strlen(scientific));
    const char* chosen = length <= scientificLength ? fixed : scientific;
    const int chosenLength = length <= scientificLength ? length : scientificLength;
    std::memcpy(out, chosen, static_cast<std::size_t>(chosenLength));
    return static_cast<std::size_t>(chosenLength);
}

std::string NumberText::Format(double value) {
    char text[MAX_LENGTH];
    return std::string(text, Write(value, text));
}

bool NumberText::Parse(std::string_view text, double& out) {
    return NumberTextParse(text, out, [](const char* s, char** end) { return std::strtod(s, end); });
}

bool NumberText::Parse(std::string_view text, float& out) {
    return NumberTextParse(text, out, [](const char* s, char** end) { return std::strtof(s, end); });
}

}  // namespace engine
