#pragma once
#include <ostream>

#include "engine/gui/LayoutRect.h"
#include "engine/math/Vec.h"

// Readable failure messages for the values the widget tests compare.
namespace engine {
inline void PrintTo(const Vec2& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const LayoutRect& r, std::ostream* out) {
    *out << "{x " << r.x << ", y " << r.y << ", " << r.width << " x " << r.height << "}";
}
}  // namespace engine
