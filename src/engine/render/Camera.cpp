#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Limits.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// One axis of the picture's centre, in screen pixels: snapped to a whole pixel, then held where
// `half` pixels either side stay within [low, high]. Snapping may not push an edge out again, so the
// hold is to whole pixels inside; a span that leaves no whole pixel to choose is shown centred.
float HeldCentre(float centre, float half, float low, float high) {
    const float least = std::ceil(low + half);
    const float most = std::floor(high - half);
    if (least > most) return (low + high) / 2;
    return std::clamp(std::round(centre), least, most);
}

}  // namespace

View Camera::ViewFor(SizeI output) const {
    View view;
    view.output = output;
    view.pixelsPerUnit = worldHeight > 0 && output.h > 0 ? output.h / worldHeight : 1.f;
    const Vec3 p = Owner().Position();
    if (bounds.IsEmpty() || output.w <= 0 || output.h <= 0) {
        view.center = {std::round(p.x * view.pixelsPerUnit) / view.pixelsPerUnit,
                       std::round(p.y * view.pixelsPerUnit) / view.pixelsPerUnit};
        return view;
    }
    const float ppu = std::max({view.pixelsPerUnit, output.w / bounds.Width(), output.h / bounds.Height()});
    view.pixelsPerUnit = ppu;
    view.center = {HeldCentre(p.x * ppu, output.w * 0.5f, bounds.min.x * ppu, bounds.max.x * ppu) / ppu,
                   HeldCentre(p.y * ppu, output.h * 0.5f, bounds.min.y * ppu, bounds.max.y * ppu) / ppu};
    return view;
}

void Camera::ReadFields(Fields& fields) {
    fields.Read("backgroundColor", backgroundColor);
    fields.Read("worldHeight", worldHeight, limits::DISTANCE);
    if (!(worldHeight > 0)) fields.Fail("worldHeight", "must be above 0");
}

}  // namespace engine
