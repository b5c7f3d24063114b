/*
 * Lays out a scene's canvases, feeds pointer input to their controls and draws their graphics.
 * BeginFrame fills the canvas list, pumps SDL's input into the router and dispatches it; Draw
 * fills the list again and walks it. The router hit-tests against that same list, so Layout has to
 * come before Dispatch.
 */
#include "engine/gui/GuiSystem.h"

#include "engine/gui/Canvas.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/WidgetTree.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

// The router refers to _canvases and the SDL source to _router, so the header must declare these
// members in this order.
GuiSystem::GuiSystem(Scene& scene, Display* display)
    : _scene(scene), _display(display), _router(_canvases), _sdlPointers(_router) {}

Vec2 GuiSystem::ScreenSize() const {
    if (!_display) return _screenSize;
    const SizeI size = _display->GetRenderer().OutputSize();
    return {float(size.w), float(size.h)};
}

void GuiSystem::Layout() {
    _canvases.Collect(_scene);
    _canvases.SetScreenSize(ScreenSize());
}

void GuiSystem::BeginFrame() {
    Layout();
    _sdlPointers.Pump(ScreenSize(), _display);
    _router.Dispatch();
}

void GuiSystem::Draw() {
    if (!_display) return;
    // A frame the world skips (a headless run draws only a screenshot's) is skipped here too.
    if (const RenderSystem* world = RenderSystem::Of(_scene); world && !world->DrawsThisFrame()) return;
    // Handlers and game code may have changed the canvases since BeginFrame, so they are collected
    // afresh.
    Layout();
    Renderer& renderer = _display->GetRenderer();
    for (Canvas* canvas : _canvases.Canvases()) {
        const float scale = canvas->ScaleFactor();
        ForEachWidget(*canvas, [&](SceneObject& object, const LayoutRect& rect) {
            // Index loop without a range: drawing never adds components, but stays safe if it did.
            for (size_t i = 0; i < object.Components().size(); ++i) {
                auto* graphic = dynamic_cast<Graphic*>(object.Components()[i].get());
                if (graphic && graphic->Enabled() && !graphic->IsDestroyed())
                    graphic->DrawWidget(renderer, canvas->ToScreen(rect), scale);
            }
        });
    }
}

// Leaves screenPoint untouched when the widget has no RectTransform or no canvas above it.
bool GuiSystem::ScreenCenterOf(const SceneObject& widget, Vec2& screenPoint) {
    const auto* rect = widget.GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas) return false;
    screenPoint = canvas->CanvasToScreen(rect->Rect().Center());
    return true;
}

SceneObject* GuiSystem::FindWidget(std::string_view objectName) {
    Layout();
    SceneObject* found = nullptr;
    for (Canvas* canvas : _canvases.Canvases()) {
        ForEachWidget(*canvas, [&](SceneObject& object, const LayoutRect&) {
            // The callback cannot stop the walk, so the test of found keeps the first match from
            // being replaced by later ones.
            if (!found && object.Name() == objectName) found = &object;
        });
        if (found) break;
    }
    return found;
}

bool GuiSystem::Tap(std::string_view objectName) {
    SceneObject* widget = FindWidget(objectName);
    Vec2 at;
    if (!widget || !ScreenCenterOf(*widget, at)) return false;
    // Both actions are queued here and delivered by one Dispatch, so true means the tap was sent,
    // not that the widget received it.
    _router.Press(TAP_FINGER_ID, at);
    _router.Release(TAP_FINGER_ID, at);
    return true;
}

}  // namespace engine
