#include "engine/gui/Button.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Sounds.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    // Dropping the hold here keeps a button that is made interactable again in mid-press from
    // showing as pressed.
    if (!interactable) _heldBy = NO_POINTER;
    RefreshLook();
}

bool Button::IsPressed() const { return _interactable && _heldBy != NO_POINTER && _heldInside; }

void Button::OnPointerDown(const PointerEvent& e) {
    if (!_interactable) return;
    // A second pointer's press takes over the hold, after which the first one's release is
    // ignored.
    _heldBy = e.pointerId;
    _heldInside = true;
    RefreshLook();
}

void Button::OnPointerUp(const PointerEvent& e) {
    if (e.pointerId != _heldBy) return;
    _heldBy = NO_POINTER;
    RefreshLook();
}

void Button::OnPointerEnter(const PointerEvent& e) {
    if (e.pointerId != _heldBy) return;
    _heldInside = true;
    RefreshLook();
}

void Button::OnPointerExit(const PointerEvent& e) {
    if (e.pointerId != _heldBy) return;
    _heldInside = false;
    RefreshLook();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (!_interactable || !IsActiveAndEnabled()) return;
    PlaySound(*this, clickSound);
    onClick.Invoke();
}

void Button::OnEnable() { RefreshLook(); }

void Button::OnDisable() {
    _heldBy = NO_POINTER;
    RefreshLook();
}

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Button::RefreshLook() {
    Graphic* target = Target();
    if (!target) return;
    const bool pressed = IsPressed();
    target->SetTint(!_interactable ? disabledColor : pressed ? pressedColor : normalColor);
    if (auto* image = dynamic_cast<Image*>(target)) image->SetOverrideSprite(pressed ? pressedSprite : nullptr);
}

void Button::ReadFields(Fields& fields) {
    fields.Read("interactable", _interactable);
    fields.Read("normalColor", normalColor);
    fields.Read("pressedColor", pressedColor);
    fields.Read("disabledColor", disabledColor);
    fields.Read("pressedSprite", pressedSprite);
    fields.Read("targetGraphic", targetGraphic);
    fields.Read("clickSound", clickSound);
    RefreshLook();
}

}  // namespace engine
