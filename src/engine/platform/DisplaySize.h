#pragma once
#include <string>

#include "engine/render/Rect.h"

namespace engine {

// The sizes the game is played at, in a window or on a screenshot: below the minimum the world and
// the on-screen controls no longer fit on the picture.
struct DisplaySize {
    static constexpr int MIN_WIDTH = 320, MIN_HEIGHT = 240, MAX = 16384;

    static constexpr bool WidthFits(int w) { return w >= MIN_WIDTH && w <= MAX; }
    static constexpr bool HeightFits(int h) { return h >= MIN_HEIGHT && h <= MAX; }
    static constexpr bool Fits(SizeI size) { return WidthFits(size.w) && HeightFits(size.h); }
    // "320 to 16384 wide and 240 to 16384 high"
    static std::string Range() {
        return std::to_string(MIN_WIDTH) + " to " + std::to_string(MAX) + " wide and " + std::to_string(MIN_HEIGHT) +
               " to " + std::to_string(MAX) + " high";
    }
};

}  // namespace engine
