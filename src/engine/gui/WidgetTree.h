#pragma once
#include "engine/gui/Canvas.h"
#include "engine/gui/LayoutRect.h"
#include "engine/gui/RectTransform.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace detail {
template <class Visit>
void VisitWidget(SceneObject& object, const LayoutRect& area, const LayoutRect& safeArea, Visit& visit) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    if (auto* t = object.GetComponent<RectTransform>()) {
        const LayoutRect rect = t->PlaceIn(t->ignoreSafeArea ? area : safeArea);
        visit(object, rect);
        for (SceneObject* child : object.Children()) VisitWidget(*child, rect, rect, visit);
    } else {
        // An object without a rect is a plain group: it passes the areas through.
        for (SceneObject* child : object.Children()) VisitWidget(*child, area, safeArea, visit);
    }
}
}  // namespace detail

// Visits the active widgets of a canvas in drawing order (the canvas's own object first, parents
// before their children, siblings in order), each with its rect in canvas units. Hidden objects
// and everything under them are skipped. The rects are computed top-down, once per visit.
template <class Visit>
void ForEachWidget(Canvas& canvas, Visit&& visit) {
    SceneObject& root = canvas.Owner();
    if (!root.ActiveInHierarchy() || root.IsDestroyed()) return;
    const LayoutRect full = canvas.FullRect();
    const LayoutRect safe = canvas.SafeRect();
    visit(root, full);
    for (SceneObject* child : root.Children()) detail::VisitWidget(*child, full, safe, visit);
}

}  // namespace engine
