#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

class Canvas;
class Scene;
class SceneObject;

// The scene's canvases in drawing order (by sorting order, then creation), and what lies under
// a point of the screen. The scene is searched again only after its hierarchy has changed;
// otherwise collecting just sorts the list again (sorting orders are plain fields).
class CanvasList {
public:
    CanvasList() {
        _canvases.reserve(8);
        _collected.reserve(8);
    }

    void Collect(const Scene& scene);
    void SetScreenSize(Vec2 pixels);
    const std::vector<Canvas*>& Canvases() const { return _canvases; }

    // The topmost widget under the point that takes pointers: one with a raycast-target graphic
    // or a pointer handler.
    SceneObject* WidgetAt(Vec2 screenPoint) const;
    // The widget whose handlers a pointer at the point reaches: the topmost widget, or its nearest
    // ancestor with a pointer handler. None when nothing takes pointers there.
    SceneObject* HandlerAt(Vec2 screenPoint) const;

    static bool HasPointerHandler(const SceneObject& object);

private:
    std::vector<Canvas*> _canvases;
    std::vector<Canvas*> _collected;   // in creation order, as the search found them
    const Scene* _collectedFrom = nullptr;
    uint64_t _collectedVersion = 0;
};

}  // namespace engine
