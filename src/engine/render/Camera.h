#pragma once
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/View.h"
#include "engine/scene/Component.h"

namespace engine {

// An orthographic camera on its object: the object's position is the centre of the picture, a fixed
// world height fills the picture from top to bottom (wider screens see more of the level sideways),
// and the background colour fills whatever nothing covers.
class Camera : public Component {
public:
    Color backgroundColor = Color::Rgb(0x1b1b2f);
    float worldHeight = 10;            // world units shown from the bottom to the top of the picture

    // The view for a drawing area, snapped to whole screen pixels so that still sprites never shimmer.
    View ViewFor(SizeI output) const;

    void ReadFields(Fields& fields) override;
};

}  // namespace engine
