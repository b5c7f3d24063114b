#pragma once
#include <cmath>

#include "engine/math/Vec.h"
#include "engine/render/Rect.h"

namespace engine {

// What the camera sees this frame: world units to drawing-area pixels. World y grows upwards,
// screen y downwards; the camera's position is the centre of the picture.
struct View {
    Vec2 center;
    float pixelsPerUnit = 1;   // screen pixels per world unit
    SizeI output;

    Vec2 ToScreen(Vec2 world) const {
        return {(world.x - center.x) * pixelsPerUnit + output.w * 0.5f,
                output.h * 0.5f - (world.y - center.y) * pixelsPerUnit};
    }
    Vec2 ToWorld(Vec2 screen) const {
        return {(screen.x - output.w * 0.5f) / pixelsPerUnit + center.x,
                (output.h * 0.5f - screen.y) / pixelsPerUnit + center.y};
    }
    // A world rectangle given by its bottom left corner and size.
    RectF ToScreen(float left, float bottom, float width, float height) const {
        const Vec2 topLeft = ToScreen(Vec2{left, bottom + height});
        return {topLeft.x, topLeft.y, width * pixelsPerUnit, height * pixelsPerUnit};
    }
    bool IsVisible(const RectF& r) const { return r.Right() > 0 && r.Bottom() > 0 && r.x < output.w && r.y < output.h; }
    float WorldWidth() const { return output.w / pixelsPerUnit; }
    float WorldHeight() const { return output.h / pixelsPerUnit; }
};

}  // namespace engine
