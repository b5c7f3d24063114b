#pragma once
#include "engine/render/Rect.h"

namespace engine {

// The game is laid out for landscape shapes from 4:3 to 20:9. An output outside that range gets
// the largest centred area of the nearest supported shape; the rest stays as bars.
struct Letterbox {
    static constexpr float MIN_ASPECT = 4.f / 3.f;
    static constexpr float MAX_ASPECT = 20.f / 9.f;
    static RectI DrawingArea(SizeI output);
};

}  // namespace engine
