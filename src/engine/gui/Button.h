#pragma once
#include "engine/gui/IPointerHandler.h"
#include "engine/gui/UiEvent.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Graphic;
class SoundClip;
struct Sprite;

// A control that runs its click handlers when a pointer pressed on it is released over it.
// While held it shows its pressed colour (and pressed sprite, if any); while not interactable it
// is dimmed and ignores presses and clicks, but still keeps pointers from what lies below.
class Button : public Component, public IPointerHandler {
public:
    Color normalColor = Color::White();
    Color pressedColor{200, 200, 200, 255};
    Color disabledColor{200, 200, 200, 128};
    const Sprite* pressedSprite = nullptr;
    Ref<Graphic> targetGraphic;   // the graphic that shows the button's state; none: the own object's
    const SoundClip* clickSound = nullptr;   // played on a click that is taken
    UiEvent<> onClick;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool IsPressed() const;   // held by a pointer that is still over it

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;

    void ReadFields(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr int NO_POINTER = PointerEvent::MOUSE_ID - 1;
    Graphic* Target() const;
    void RefreshLook();

    bool _interactable = true;
    int _heldBy = NO_POINTER;   // the pointer whose press the button took
    bool _heldInside = false;   // that pointer is over the button
};

}  // namespace engine
