#pragma once
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

class Canvas;
class Scene;
class SceneObject;

// The scene's canvases in drawing order (by sorting order, then creation), and what lies under
// a point of the screen. Collecting again reuses the list's buffer.
class CanvasList {
public:
    CanvasList() { _canvases.reserve(8); }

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
};

}  // namespace engine
