#include "engine/render/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Clamps before scaling so that the cast cannot wrap; 0.5 gives 127.5, which rounds to 128.
uint8_t Channel(float unit) { return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.f, 1.f) * 255.f)); }
}  // namespace

Color Color::WithAlpha(float factor) const {
    Color c = *this;
    // Scales the present alpha instead of replacing it: factor 0.5 on alpha 128 gives 64.
    c.a = static_cast<uint8_t>(std::lround(std::clamp(factor, 0.f, 1.f) * a));
    return c;
}

std::optional<Color> ParseColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    uint8_t bytes[4] = {0, 0, 0, 255};
    // Each pass reads the two digits after position i: in "#ff8000" i = 0 gives 255, i = 2 gives
    // 128 and i = 4 gives 0. Without a fourth pair alpha keeps its 255.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int hi = HexDigit(text[i + 1]), lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color{bytes[0], bytes[1], bytes[2], bytes[3]};
}

std::string ColorText(Color c) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text = "#";
    for (uint8_t channel : {c.r, c.g, c.b, c.a}) {
        text += DIGITS[channel >> 4];
        text += DIGITS[channel & 15];
    }
    return text;
}

std::optional<Color> ParseTiledColor(std::string_view text) {
    std::optional<Color> c = ParseColor(text);
    if (c && text.size() == 9) c = Color{c->g, c->b, c->a, c->r};   // read as r g b a, it was a r g b
    return c;
}

void FieldCodec<Color>::Read(Fields& f, const nlohmann::json& v, Color& out, std::string_view name) {
    if (v.is_string()) {
        if (auto c = ParseColor(v.get<std::string>())) {
            out = *c;
            return;
        }
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4) &&
               std::all_of(v.begin(), v.end(), [](const nlohmann::json& n) { return n.is_number(); })) {
        // An array of three leaves the last channel at 1, which is opaque.
        float channels[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < v.size(); ++i)
            channels[i] = static_cast<float>(f.Number(v[i], std::string(name) + "[" + std::to_string(i) + "]", {0, 1}));
        out = {Channel(channels[0]), Channel(channels[1]), Channel(channels[2]), Channel(channels[3])};
        return;
    }
    f.Fail(name, "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] from 0 to 1");
}

}  // namespace engine
