#pragma once
#include <string_view>

#include "engine/gui/CanvasList.h"
#include "engine/gui/PointerRouter.h"
#include "engine/gui/SdlPointerSource.h"
#include "engine/math/Vec.h"
#include "engine/scene/EngineSystem.h"

namespace engine {

class Display;
class Scene;

// The user interface of a scene. At the start of every frame it lays the canvases out for the
// screen and delivers the pointers (SDL's mouse and fingers, and pointers driven from code) to
// the controls under them; on the frames the world is drawn it draws the canvases' widgets in
// hierarchy order. Add it after the event pump, so that a touch reaches the controls in the frame
// it happens, and after the system that draws the world, so that the interface lies on top.
class GuiSystem : public EngineSystem {
public:
    // The finger that Tap uses, and the fingers input scripts hold on widgets; SDL's fingers never
    // take them.
    static constexpr int TAP_FINGER_ID = PointerRouter::MAX_FINGERS - 1;
    static constexpr int FIRST_SCRIPT_FINGER_ID = SdlPointerSource::MAX_FINGERS;
    static constexpr int SCRIPT_FINGERS = TAP_FINGER_ID - FIRST_SCRIPT_FINGER_ID;

    // Without a display nothing is drawn and the screen size is whatever SetScreenSize says.
    explicit GuiSystem(Scene& scene, Display* display = nullptr);

    // The drawing area in pixels that the canvases scale to: the display's, when there is one.
    Vec2 ScreenSize() const;
    void SetScreenSize(Vec2 pixels) { _screenSize = pixels; }

    // Pointers driven from code, delivered at the start of the next frame. Ids as PointerRouter's.
    void PointerDown(int pointerId, Vec2 screenPosition) { _router.Press(pointerId, screenPosition); }
    void PointerMove(int pointerId, Vec2 screenPosition) { _router.Move(pointerId, screenPosition); }
    void PointerUp(int pointerId, Vec2 screenPosition) { _router.Release(pointerId, screenPosition); }
    // Touches the centre of the shown widget with this object name and lifts the finger again, as
    // a person taps a button (whatever covers it takes the tap). False when no such widget is shown.
    bool Tap(std::string_view objectName);
    // The first shown widget of that name, in drawing order; none when there is none.
    SceneObject* FindWidget(std::string_view objectName);

    // Collects the canvases and gives them the screen size; every frame does it by itself.
    void Layout();
    const CanvasList& Canvases() const { return _canvases; }
    const PointerRouter& Pointers() const { return _router; }
    // Told of every pointer action that SDL's mouse and fingers hand to the router.
    void SetSdlPointerObserver(SdlPointerSource::Observer observer) { _sdlPointers.SetObserver(std::move(observer)); }
    // The screen point at the centre of a widget, as its canvas is laid out now.
    static bool ScreenCenterOf(const SceneObject& widget, Vec2& screenPoint);

    void BeginFrame() override;
    void Draw() override;

private:
    Scene& _scene;
    Display* _display;
    Vec2 _screenSize{1920, 1080};
    CanvasList _canvases;
    PointerRouter _router;
    SdlPointerSource _sdlPointers;
};

}  // namespace engine
