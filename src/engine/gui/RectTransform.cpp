#include "engine/gui/RectTransform.h"

#include "engine/gui/Canvas.h"
#include "engine/math/Limits.h"
#include "engine/scene/Fields.h"

namespace engine {
namespace {

// Anchors and pivots are fractions of a rect; a little past 0 to 1 reaches outside it.
constexpr Range ANCHOR{-100, 100};

// The rect the children of `object` are laid out in; `child` decides between the canvas's full
// and safe areas.
LayoutRect ChildAreaOf(const SceneObject& object, const RectTransform& child) {
    if (auto* canvas = object.GetComponent<Canvas>())
        return child.ignoreSafeArea ? canvas->FullRect() : canvas->SafeRect();
    if (auto* rect = object.GetComponent<RectTransform>()) return rect->Rect();
    // An object without a rect passes its parent's area through.
    return object.Parent() ? ChildAreaOf(*object.Parent(), child) : LayoutRect{};
}

}  // namespace

LayoutRect RectTransform::PlaceIn(const LayoutRect& parent) const {
    const Vec2 low = parent.PointAt(anchorMin);
    const Vec2 high = parent.PointAt(anchorMax);
    const Vec2 span = high - low;
    const float width = span.x + sizeDelta.x;
    const float height = span.y + sizeDelta.y;
    const float pivotX = low.x + span.x * pivot.x + anchoredPosition.x;
    const float pivotY = low.y + span.y * pivot.y + anchoredPosition.y;
    return {pivotX - width * pivot.x, pivotY - height * pivot.y, width, height};
}

LayoutRect RectTransform::ParentRect() const {
    const SceneObject& self = Owner();
    if (auto* canvas = self.GetComponent<Canvas>()) return canvas->FullRect();
    return self.Parent() ? ChildAreaOf(*self.Parent(), *this) : LayoutRect{};
}

LayoutRect RectTransform::Rect() const {
    // The canvas drives the rect of its own object: the whole screen.
    if (auto* canvas = Owner().GetComponent<Canvas>()) return canvas->FullRect();
    return PlaceIn(ParentRect());
}

Canvas* RectTransform::GetCanvas() const {
    for (const SceneObject* o = &Owner(); o; o = o->Parent())
        if (auto* canvas = o->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

Vec2 RectTransform::LocalPosition() const {
    const LayoutRect own = Rect();
    const SceneObject* parent = Owner().Parent();
    const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    const LayoutRect area = parentRect ? parentRect->Rect() : ParentRect();
    const Vec2 parentPivot = area.PointAt(parentRect ? parentRect->pivot : Vec2{0.5f, 0.5f});
    return own.PointAt(pivot) - parentPivot;
}

void RectTransform::SetLocalPosition(Vec2 local) { anchoredPosition += local - LocalPosition(); }

void RectTransform::ReadFields(Fields& fields) {
    // "anchor" pins both anchors to one point, the common case of a widget that does not stretch.
    fields.Read("anchor", anchorMin, ANCHOR);
    fields.Read("anchor", anchorMax, ANCHOR);
    fields.Read("anchorMin", anchorMin, ANCHOR);
    fields.Read("anchorMax", anchorMax, ANCHOR);
    fields.Read("pivot", pivot, ANCHOR);
    fields.Read("anchoredPosition", anchoredPosition, limits::CANVAS_UNITS);
    fields.Read("sizeDelta", sizeDelta, limits::CANVAS_UNITS);
    fields.Read("ignoreSafeArea", ignoreSafeArea);
}

}  // namespace engine
