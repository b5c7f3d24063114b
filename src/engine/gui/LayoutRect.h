#pragma once
#include "engine/math/Vec.h"

namespace engine {

// A rectangle in canvas units: x grows to the right, y grows upwards, (x, y) is the bottom left.
// Widgets are laid out in these units; the canvas maps them to screen pixels.
struct LayoutRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr bool operator==(const LayoutRect&) const = default;
    constexpr float Right() const { return x + width; }
    constexpr float Top() const { return y + height; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The point at fractions of the size from the bottom left: (0.5, 0.5) is the centre.
    constexpr Vec2 PointAt(Vec2 fraction) const { return {x + width * fraction.x, y + height * fraction.y}; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

}  // namespace engine
