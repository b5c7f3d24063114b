/*
 * Gathers the enabled outermost canvases and finds what a screen point hits. Collect has to run
 * first, and again after the hierarchy changes, because the other methods work on the raw pointers
 * it left. Lookups go through the canvases from front to back; HandlerAt starts from the widget
 * that WidgetAt finds and climbs its parents.
 */
#include "engine/gui/CanvasList.h"

#include "engine/gui/Canvas.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/IPointerHandler.h"
#include "engine/gui/WidgetTree.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

bool IsNested(const Canvas& canvas) {
    // Starts at the parent, as the canvas's own object would match itself.
    for (const SceneObject* o = canvas.Owner().Parent(); o; o = o->Parent())
        if (o->GetComponent<Canvas>()) return true;
    return false;
}

bool TakesPointers(const SceneObject& object) {
    if (CanvasList::HasPointerHandler(object)) return true;
    for (const auto& c : object.Components())
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget && g->Enabled() && !g->IsDestroyed())
            return true;
    return false;
}

}  // namespace

bool CanvasList::HasPointerHandler(const SceneObject& object) {
    for (const auto& c : object.Components())
        if (c->Enabled() && !c->IsDestroyed() && dynamic_cast<const IPointerHandler*>(c.get())) return true;
    return false;
}

void CanvasList::Collect(const Scene& scene) {
    if (&scene != _collectedFrom || scene.HierarchyVersion() != _collectedVersion) {
        _collected.clear();
        scene.FindComponents<Canvas>(_collected);
        std::erase_if(_collected, [](const Canvas* c) { return !c->Enabled() || IsNested(*c); });
        _collectedFrom = &scene;
        _collectedVersion = scene.HierarchyVersion();
    }
    // Sorting a copy keeps _collected in creation order, so canvases with equal sorting orders
    // fall back to that order even after their values were changed and changed back.
    _canvases.assign(_collected.begin(), _collected.end());
    // Insertion sort: stable, in place, and the list is short.
    for (size_t i = 1; i < _canvases.size(); ++i)
        for (size_t j = i; j > 0 && _canvases[j - 1]->sortingOrder > _canvases[j]->sortingOrder; --j)
            std::swap(_canvases[j - 1], _canvases[j]);
}

void CanvasList::SetScreenSize(Vec2 pixels) {
    for (Canvas* c : _canvases) c->SetScreenSize(pixels);
}

SceneObject* CanvasList::WidgetAt(Vec2 screenPoint) const {
    for (auto it = _canvases.rbegin(); it != _canvases.rend(); ++it) {
        Canvas& canvas = **it;
        const Vec2 p = canvas.ScreenToCanvas(screenPoint);
        SceneObject* hit = nullptr;
        ForEachWidget(canvas, [&](SceneObject& o, const LayoutRect& rect) {
            if (rect.Contains(p) && TakesPointers(o)) hit = &o;   // later widgets draw on top
        });
        // Without a hit, the point falls through to the next canvas down.
        if (hit) return hit;
    }
    return nullptr;
}

SceneObject* CanvasList::HandlerAt(Vec2 screenPoint) const {
    // The handler test comes before the canvas test, so a handler on the canvas object itself
    // still counts before the climb stops there.
    for (SceneObject* o = WidgetAt(screenPoint); o; o = o->Parent()) {
        if (HasPointerHandler(*o)) return o;
        if (o->GetComponent<Canvas>()) break;
    }
    // Also reached when a raycast-target graphic without a handler covers the point: it hides the
    // widgets below it.
    return nullptr;
}

}  // namespace engine
