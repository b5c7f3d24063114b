#pragma once
#include "engine/math/Vec.h"

namespace engine {

// A rectangle in screen pixels: x grows to the right, y grows downwards, (x, y) is the top left.
struct RectF {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr bool operator==(const RectF&) const = default;
    constexpr float Right() const { return x + w; }
    constexpr float Bottom() const { return y + h; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

// A rectangle of whole pixels, as in a texture: (x, y) is the top left.
struct RectI {
    int x = 0, y = 0, w = 0, h = 0;

    constexpr bool operator==(const RectI&) const = default;
};

// A size in whole pixels.
struct SizeI {
    int w = 0, h = 0;

    constexpr bool operator==(const SizeI&) const = default;
};

}  // namespace engine
