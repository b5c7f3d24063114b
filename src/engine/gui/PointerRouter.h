#pragma once
#include <array>
#include <vector>

#include "engine/gui/PointerEvent.h"
#include "engine/math/Vec.h"
#include "engine/scene/Ref.h"

namespace engine {

class CanvasList;
class SceneObject;

// Turns pointer presses, moves and releases into down, up, enter, exit and click notifications
// for the controls under them, for the mouse and for several fingers at once. Actions are queued
// and delivered together by Dispatch, once a frame.
//
// A finger enters the control it touches and is pressed on it; sliding onto another control
// exits the first and enters the second; lifting releases the control that took the press and
// exits the one under the finger. The mouse enters and exits as it moves, pressed or not. A held
// pointer's every move drags the control that took the press.
class PointerRouter {
public:
    // SDL's fingers, the fingers an input script holds on named widgets, and one for taps.
    static constexpr int MAX_FINGERS = 16;

    enum class ActionKind { Press, Move, Release };
    struct Action {
        ActionKind kind;
        int pointerId;
        Vec2 position;
    };

    explicit PointerRouter(const CanvasList& canvases);

    // Pointer ids: PointerEvent::MOUSE_ID, or a finger from 0 to MAX_FINGERS - 1.
    void Press(int pointerId, Vec2 screenPosition);
    void Move(int pointerId, Vec2 screenPosition);
    void Release(int pointerId, Vec2 screenPosition);

    // Delivers the queued actions. First every pointer is checked against the current widgets:
    // a control hidden under a pointer gets its release and exit once, and a widget that appeared
    // or moved under a still pointer is entered.
    void Dispatch();

    bool IsPressed(int pointerId) const;
    SceneObject* EnteredBy(int pointerId) const;   // the control the pointer is over

private:
    struct Pointer {
        bool live = false;      // the mouse once it has been seen; a finger while it touches
        bool pressed = false;
        Vec2 position;
        Vec2 pressPosition;
        Ref<SceneObject> entered;     // the control under the pointer
        Ref<SceneObject> pressTarget; // the control that took the press; it gets the release
    };

    Pointer* Find(int pointerId);
    const Pointer* Find(int pointerId) const;
    PointerEvent EventOf(int pointerId, const Pointer& p) const;
    void Apply(const Action& action);
    void MoveTo(int pointerId, Pointer& p, Vec2 position);
    void LetGoOfHidden(int pointerId, Pointer& p);

    const CanvasList& _canvases;
    std::vector<Action> _queue;
    Pointer _mouse;
    std::array<Pointer, MAX_FINGERS> _fingers;
};

}  // namespace engine
