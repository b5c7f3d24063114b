#pragma once
#include "engine/math/Vec.h"
#include "engine/render/View.h"

namespace engine {

class Fields;

// How far a layer scrolls with the camera: 1 moves with the world, 0 stays put on the screen,
// between them a backdrop, above 1 a foreground. At `origin` (a world point) every factor agrees.
struct Parallax {
    Vec2 factor{1, 1};
    Vec2 origin{0, 0};

    // What the layer is moved by in the world while the view is where it is.
    Vec2 Shift(const View& view) const {
        return {(1 - factor.x) * (view.center.x - origin.x), (1 - factor.y) * (view.center.y - origin.y)};
    }
    // "parallax": [x, y] and "parallaxOrigin": [x, y].
    void Read(Fields& fields);
};

}  // namespace engine
