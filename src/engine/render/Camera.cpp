/*
 * Derives the view of a camera from its object's position and the output height, and reads its
 * authored fields.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/math/Limits.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace engine {

View Camera::ViewFor(SizeI output) const {
    View view;
    view.output = output;
    view.pixelsPerUnit = worldHeight > 0 && output.h > 0 ? output.h / worldHeight : 1.f;
    const Vec3 p = Owner().Position();
    // At 720 pixels for 10 units a unit is 72 pixels, so x = 1.01 becomes 72.72, rounds to 73 and
    // gives about 1.0139.
    view.center = {std::round(p.x * view.pixelsPerUnit) / view.pixelsPerUnit,
                   std::round(p.y * view.pixelsPerUnit) / view.pixelsPerUnit};
    return view;
}

void Camera::ReadFields(Fields& fields) {
    fields.Read("backgroundColor", backgroundColor);
    fields.Read("worldHeight", worldHeight, limits::DISTANCE);
    if (!(worldHeight > 0)) fields.Fail("worldHeight", "must be above 0");
}

}  // namespace engine
