#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Fields.h"

namespace engine {

// An 8-bit-per-channel colour with straight (not premultiplied) alpha.
struct Color {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {255, 255, 255, 255}; }
    static constexpr Color Black() { return {0, 0, 0, 255}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Rgb(uint32_t rgb) {
        return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
    }
    // The same colour with its alpha multiplied by `factor` (0 to 1), as tweens of alpha need.
    Color WithAlpha(float factor) const;

    // The packed form textures store: red in the low byte, alpha in the high byte.
    constexpr uint32_t Packed() const { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24; }
    static constexpr Color Unpack(uint32_t p) { return {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), uint8_t(p >> 24)}; }
};

// "#rrggbb" or "#rrggbbaa"; nothing when the text is not a colour.
std::optional<Color> ParseColor(std::string_view text);
// The game's own form, "#rrggbbaa".
std::string ColorText(Color c);
// A colour as Tiled writes it: "#aarrggbb", or "#rrggbb" when opaque; nothing otherwise.
std::optional<Color> ParseTiledColor(std::string_view text);

// A colour field: "#rrggbb", "#rrggbbaa", or [r, g, b] / [r, g, b, a] with channels from 0 to 1.
template <>
struct FieldCodec<Color> {
    static void Read(Fields& f, const nlohmann::json& v, Color& out, std::string_view name);
};

}  // namespace engine
