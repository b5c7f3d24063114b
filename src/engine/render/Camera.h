#pragma once
#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/View.h"
#include "engine/scene/Component.h"

namespace engine {

// A rectangle of the world, y up: `min` its bottom left corner, `max` its top right.
struct WorldRect {
    Vec2 min, max;

    constexpr bool operator==(const WorldRect&) const = default;
    constexpr float Width() const { return max.x - min.x; }
    constexpr float Height() const { return max.y - min.y; }
    constexpr bool IsEmpty() const { return !(max.x > min.x && max.y > min.y); }
};

// An orthographic camera on its object: the object's position is the centre of the picture, a fixed
// world height fills the picture from top to bottom (wider screens see more of the level sideways),
// and the background colour fills whatever nothing covers.
class Camera : public Component {
public:
    Color backgroundColor = Color::Rgb(0x1b1b2f);
    float worldHeight = 10;            // world units shown from the bottom to the top of the picture
    // The picture never shows past these edges: the view stops at them, and where they are closer
    // together than the picture is wide or high the view zooms in until it fits. Empty: no limit.
    WorldRect bounds;

    // The view for a drawing area, snapped to whole screen pixels so that still sprites never shimmer.
    View ViewFor(SizeI output) const;

    void ReadFields(Fields& fields) override;
};

}  // namespace engine
