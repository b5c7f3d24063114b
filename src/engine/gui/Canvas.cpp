/*
 * Converts between screen pixels and canvas units with one scale factor for both axes. The factor
 * is computed from the current screen size on every call, so rectangles and point conversions
 * follow SetScreenSize at once and there is no cached value to refresh. Going either way flips y
 * about the screen height.
 */
#include "engine/gui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Limits.h"
#include "engine/scene/Fields.h"

namespace engine {

void Canvas::SetScreenSize(Vec2 pixels) { _screenSize = pixels; }

float Canvas::ScaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || _screenSize.x <= 0 || _screenSize.y <= 0)
        return 1;
    // Blending in log space keeps the scale of a screen twice as wide and half as high at 1.
    const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    const float logWidth = std::log2(_screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(_screenSize.y / referenceResolution.y);
    // With a 1920x1080 reference, a 3840x1080 screen and a match of 0.5, the logs are 1 and 0, the
    // blend is 0.5 and the scale about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

LayoutRect Canvas::FullRect() const {
    const float scale = ScaleFactor();
    return {0, 0, _screenSize.x / scale, _screenSize.y / scale};
}

LayoutRect Canvas::SafeRect() const {
    const float scale = ScaleFactor();
    const EdgeInsets& in = safeAreaInsets;
    // Insets that add up to more than the screen leave a width of 0, not a negative one.
    const float width = std::max(0.f, _screenSize.x - in.left - in.right);
    const float height = std::max(0.f, _screenSize.y - in.bottom - in.top);
    return {in.left / scale, in.bottom / scale, width / scale, height / scale};
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
    const float scale = ScaleFactor();
    return {p.x * scale, _screenSize.y - p.y * scale};
}

Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
    const float scale = ScaleFactor();
    return {p.x / scale, (_screenSize.y - p.y) / scale};
}

RectF Canvas::ToScreen(const LayoutRect& r) const {
    const float scale = ScaleFactor();
    // The flip makes the canvas top edge the screen y: at scale 2 on a screen 1080 high, a top of
    // 150 lands at 1080 - 300 = 780.
    const Vec2 topLeft = CanvasToScreen({r.x, r.Top()});
    return {topLeft.x, topLeft.y, r.width * scale, r.height * scale};
}

void Canvas::ReadFields(Fields& fields) {
    fields.Read("referenceResolution", referenceResolution, {0, limits::SCREEN_PIXELS.max});
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0)
        fields.Fail("referenceResolution", "expected a width and a height above 0");
    fields.Read("matchWidthOrHeight", matchWidthOrHeight, limits::SHARE);
    if (matchWidthOrHeight < 0 || matchWidthOrHeight > 1) fields.Fail("matchWidthOrHeight", "expected 0 to 1");
    fields.Read("safeAreaInsets", safeAreaInsets);
    fields.Read("sortingOrder", sortingOrder, limits::SORTING_ORDER);
    // Replaces any size set before, so SetScreenSize has to come after the fields are read.
    _screenSize = referenceResolution;
}

}  // namespace engine
