/*
 * Trims an output that is too wide at its sides and one that is too tall at top and bottom, and
 * returns every other output whole.
 */
#include "engine/platform/Letterbox.h"

#include <cmath>

namespace engine {

RectI Letterbox::DrawingArea(SizeI output) {
    if (output.w <= 0 || output.h <= 0) return {0, 0, output.w, output.h};
    const float aspect = static_cast<float>(output.w) / static_cast<float>(output.h);
    if (aspect > MAX_ASPECT + 1e-4f) {
        // 2400x1000 has aspect 2.4, so w is 2222 and the area starts at x = 89.
        const int w = static_cast<int>(std::lround(output.h * MAX_ASPECT));
        return {(output.w - w) / 2, 0, w, output.h};
    }
    if (aspect < MIN_ASPECT - 1e-4f) {
        const int h = static_cast<int>(std::lround(output.w / MIN_ASPECT));
        return {0, (output.h - h) / 2, output.w, h};
    }
    return {0, 0, output.w, output.h};
}

}  // namespace engine
