#include "engine/gui/GuiSystem.h"

#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/scene/Scene.h"

namespace engine {

GuiSystem::GuiSystem(Scene& scene) : _scene(scene), _router(_canvases), _sdlPointers(_router) {}

void GuiSystem::Layout() {
    _canvases.Collect(_scene);
    _canvases.SetScreenSize(_screenSize);
}

void GuiSystem::BeginFrame() {
    Layout();
    _sdlPointers.Pump(_screenSize);
    _router.Dispatch();
}

bool GuiSystem::ScreenCenterOf(const SceneObject& widget, Vec2& screenPoint) {
    const auto* rect = widget.GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas) return false;
    screenPoint = canvas->CanvasToScreen(rect->Rect().Center());
    return true;
}

bool GuiSystem::Tap(std::string_view objectName) {
    SceneObject* widget = _scene.FindObject(objectName);
    Vec2 at;
    if (!widget) return false;
    Layout();
    if (!ScreenCenterOf(*widget, at)) return false;
    _router.Press(TAP_FINGER_ID, at);
    _router.Release(TAP_FINGER_ID, at);
    return true;
}

}  // namespace engine
