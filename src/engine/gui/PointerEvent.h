#pragma once
#include "engine/math/Vec.h"

namespace engine {

// What a control learns about the pointer that reached it. The mouse is one pointer that hovers
// without pressing; every finger is a pointer of its own from the moment it touches to the moment
// it lifts, so two thumbs on two controls are told apart by their ids.
struct PointerEvent {
    static constexpr int MOUSE_ID = -1;

    int pointerId = MOUSE_ID;   // the mouse, or a finger numbered from 0
    Vec2 position;              // screen pixels from the top left
    Vec2 pressPosition;         // where the current press began
    bool pressed = false;       // a finger always is; the mouse while its button is down

    bool IsMouse() const { return pointerId == MOUSE_ID; }
};

}  // namespace engine
