#pragma once
#include <string>
#include <vector>

#include "engine/render/Backdrop.h"
#include "engine/render/View.h"
#include "engine/scene/EngineSystem.h"

namespace engine {

class Camera;
class Display;
class Renderable;
class Renderer;
class Scene;

// Draws the scene every frame: the camera's background, then every sprite and tile map in sorting
// order, then the screen overlays. Systems added after it may draw on top in their own Draw (the
// user interface does); at the end of the frame it takes a screenshot when one is due and presents.
class RenderSystem : public EngineSystem {
public:
    // Something drawn over the world in screen pixels, such as a canvas of widgets.
    class Overlay {
    public:
        virtual void DrawOverlay(Renderer& renderer) = 0;

    protected:
        virtual ~Overlay() = default;
    };

    RenderSystem(Scene& scene, Display& display);   // both must outlive the system

    static RenderSystem* Of(const Scene& scene);
    Display& GetDisplay() { return _display; }
    Renderer& GetRenderer();
    const View& LastView() const { return _view; }   // the camera's view of the last frame drawn

    // Overlays are drawn in ascending order; equal orders in the order they were added.
    void AddOverlay(Overlay& overlay, int order = 0);
    void RemoveOverlay(Overlay& overlay);

    // Writes a PNG of the first frame drawn at or after game second `atSeconds`.
    void RequestScreenshot(std::string path, double atSeconds);
    // Headless runs draw only the frame a screenshot wants; every other frame costs nothing.
    void SetDrawOnlyForScreenshots(bool only) { _drawOnlyForScreenshots = only; }
    // Whether this frame is being drawn: systems that draw on top (the user interface) ask.
    bool DrawsThisFrame() const { return _drewThisFrame; }
    bool ScreenshotPending() const { return !_screenshotPath.empty() && !_screenshotDone; }
    bool ScreenshotWritten() const { return _screenshotDone && _screenshotError.empty(); }
    const std::string& ScreenshotError() const { return _screenshotError; }

    void Draw() override;
    void EndFrame() override;
    long FramesDrawn() const { return _framesDrawn; }
    const Backdrop& GetBackdrop() const { return _backdrop; }

private:
    struct Entry {
        Renderable* renderable;
        int sortingOrder;
        int sequence;
    };
    struct OverlayEntry {
        Overlay* overlay;
        int order;
        long sequence;
    };
    void Collect(const class SceneObject& object, Camera*& camera);
    bool ScreenshotDue() const;

    Scene& _scene;
    Display& _display;
    View _view;
    Backdrop _backdrop;
    std::vector<Entry> _drawList;          // reused every frame
    std::vector<OverlayEntry> _overlays;
    long _overlaySequence = 0;
    std::string _screenshotPath;
    double _screenshotAt = 0;
    bool _screenshotDone = false;
    std::string _screenshotError;
    long _framesDrawn = 0;
    bool _drewThisFrame = false;
    bool _drawOnlyForScreenshots = false;
};

}  // namespace engine
