#pragma once
#include "engine/gui/PointerEvent.h"

namespace engine {

// A component that a widget's pointers reach. A pointer enters the topmost widget under it whose
// object (or nearest ancestor) carries a handler, and exits it when it moves off or lifts; the
// control that took a press gets its release wherever the pointer is, and a click when the
// release happens over the same control. While held, every move of the pointer drags the control
// that took the press, on it or off it.
class IPointerHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerDrag(const PointerEvent&) {}

protected:
    ~IPointerHandler() = default;
};

}  // namespace engine
