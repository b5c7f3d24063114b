#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/render/Renderer.h"
#include "engine/render/TileMap.h"
#include "engine/scene/Scene.h"

namespace engine {

RenderSystem::RenderSystem(Scene& scene, Display& display) : _scene(scene), _display(display) {}

RenderSystem* RenderSystem::Of(const Scene& scene) { return scene.GetSystem<RenderSystem>(); }

Renderer& RenderSystem::GetRenderer() { return _display.GetRenderer(); }

void RenderSystem::AddOverlay(Overlay& overlay, int order) {
    // Adding an overlay again moves it instead of drawing it twice; its new sequence puts it after
    // others of equal order.
    RemoveOverlay(overlay);
    _overlays.push_back({&overlay, order, _overlaySequence++});
    std::sort(_overlays.begin(), _overlays.end(), [](const OverlayEntry& a, const OverlayEntry& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
}

void RenderSystem::RemoveOverlay(Overlay& overlay) {
    std::erase_if(_overlays, [&](const OverlayEntry& e) { return e.overlay == &overlay; });
}

void RenderSystem::RequestScreenshot(std::string path, double atSeconds) {
    _screenshotPath = std::move(path);
    _screenshotAt = atSeconds;
    _screenshotDone = false;
    _screenshotError.clear();
}

void RenderSystem::Collect(const SceneObject& object, Camera*& camera) {
    // An inactive or destroyed object hides its whole subtree, because the children are visited
    // only further down.
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed() || !component->Enabled()) continue;
        if (auto* r = dynamic_cast<Renderable*>(component.get()))
            _drawList.push_back({r, r->sortingOrder, static_cast<int>(_drawList.size())});
        else if (!camera)
            camera = dynamic_cast<Camera*>(component.get());
    }
    // Parents come before their children, so sequence numbers follow the tree and the first
    // enabled camera met wins.
    for (const SceneObject* child : object.Children()) Collect(*child, camera);
}

// The small slack absorbs rounding in summed time: ten steps of 0.1 add up to just under 1.0 and
// still count as second 1.
bool RenderSystem::ScreenshotDue() const { return ScreenshotPending() && _scene.Time() + 1e-9 >= _screenshotAt; }

void RenderSystem::Draw() {
    if (_drawOnlyForScreenshots && !ScreenshotDue()) return;
    _display.BeginDraw();
    Renderer& renderer = _display.GetRenderer();

    Camera* camera = nullptr;
    _drawList.clear();
    for (const SceneObject* root : _scene.Roots()) Collect(*root, camera);

    size_t first = 0;
    if (camera) {
        _view = camera->ViewFor(renderer.OutputSize());
        std::sort(_drawList.begin(), _drawList.end(), [](const Entry& a, const Entry& b) {
            return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.sequence < b.sequence;
        });
        TileMap* layer = _drawList.empty() ? nullptr : dynamic_cast<TileMap*>(_drawList.front().renderable);
        if (layer && _backdrop.Draw(renderer, camera->backgroundColor, _view, *layer, _framesDrawn)) first = 1;
    }
    if (first == 0) renderer.Clear(camera ? camera->backgroundColor : Color::Black());
    for (size_t i = first; camera && i < _drawList.size(); ++i) _drawList[i].renderable->DrawWorld(renderer, _view);
    for (size_t i = 0; i < _overlays.size(); ++i) _overlays[i].overlay->DrawOverlay(renderer);
    _drewThisFrame = true;
    ++_framesDrawn;
}

void RenderSystem::EndFrame() {
    // Systems added after this one (the user interface) draw on top in their own Draw, so the frame
    // is finished here. Read back before presenting: a window's back buffer is undefined after it.
    if (!_drewThisFrame) return;
    _drewThisFrame = false;
    if (ScreenshotDue()) {
        _screenshotDone = true;
        if (!_display.SaveScreenshot(_screenshotPath, _screenshotError))
            Log::Error("Screenshot not written: " + _screenshotError);
    }
    _display.AskVSyncCount(_scene.GetDisplaySettings().VSyncCount());
    _display.Present();
}

}  // namespace engine
