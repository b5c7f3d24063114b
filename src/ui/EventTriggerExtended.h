#pragma once
#include "engine/gui/IPointerHandler.h"
#include "engine/gui/UiEvent.h"
#include "engine/scene/Component.h"

namespace tagalong {

// Passes the pointer notices of its widget on to listeners: down, up, enter and exit, each with
// the pointer that caused it. The game screen's on-screen controls are made of it.
class EventTriggerExtended : public engine::Component, public engine::IPointerHandler {
public:
    engine::UiEvent<const engine::PointerEvent&> PointerDownEvent;
    engine::UiEvent<const engine::PointerEvent&> PointerUpEvent;
    engine::UiEvent<const engine::PointerEvent&> PointerEnterEvent;
    engine::UiEvent<const engine::PointerEvent&> PointerExitEvent;

    void OnPointerDown(const engine::PointerEvent& e) override { PointerDownEvent.Invoke(e); }
    void OnPointerUp(const engine::PointerEvent& e) override { PointerUpEvent.Invoke(e); }
    void OnPointerEnter(const engine::PointerEvent& e) override { PointerEnterEvent.Invoke(e); }
    void OnPointerExit(const engine::PointerEvent& e) override { PointerExitEvent.Invoke(e); }
};

}  // namespace tagalong
