/*
 * Turns pointer notices on one on-screen control into start and stop events for the action chosen
 * in `control`. Down, and enter with the button pressed, lead to Start; up, and pressed exit, lead
 * to Stop. Both first update `_heldBy`, a mask with one bit per pointer, then the look, then raise
 * the event.
 */
#include "ui/ControlButton.h"

#include "core/GameScreenEvents.h"
#include "engine/gui/Image.h"
#include "engine/gui/PointerRouter.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"

namespace tagalong {
namespace {

// Finger 0 gets bit 1 and finger 30 would get bit 31, the last one in the mask; the assertion
// below keeps the shift within 32 bits.
uint32_t BitOf(int pointerId) { return uint32_t{1} << (pointerId + 1); }   // the mouse is -1
static_assert(engine::PointerRouter::MAX_FINGERS < 31);

}  // namespace

void ControlButton::OnPointerDown(const engine::PointerEvent& e) { Start(e.pointerId); }
void ControlButton::OnPointerUp(const engine::PointerEvent& e) { Stop(e.pointerId); }

void ControlButton::OnPointerEnter(const engine::PointerEvent& e) {
    if (e.pressed) Start(e.pointerId);
}

void ControlButton::OnPointerExit(const engine::PointerEvent& e) {
    if (e.pressed) Stop(e.pointerId);
}

// Every notice is passed on, so a touch may start or stop an action twice in a row; the player
// only sets its state on each, so a repeat changes nothing.
void ControlButton::Start(int pointerId) {
    _heldBy |= BitOf(pointerId);
    RefreshLook();
    switch (control) {
        case Control::MoveLeft: GameScreenEvents::MoveLeftStartControlEvent.Raise(); break;
        case Control::MoveRight: GameScreenEvents::MoveRightStartControlEvent.Raise(); break;
        case Control::Jump: GameScreenEvents::JumpStartControlEvent.Raise(); break;
    }
}

void ControlButton::Stop(int pointerId) {
    _heldBy &= ~BitOf(pointerId);
    RefreshLook();
    switch (control) {
        case Control::MoveLeft: GameScreenEvents::MoveLeftStopControlEvent.Raise(); break;
        case Control::MoveRight: GameScreenEvents::MoveRightStopControlEvent.Raise(); break;
        case Control::Jump: GameScreenEvents::JumpStopControlEvent.Raise(); break;
    }
}

// Clears all pointers at once, so the control comes back unpressed when it is enabled again.
void ControlButton::OnDisable() {
    _heldBy = 0;
    RefreshLook();
}

// The look follows the whole mask: with fingers 0 and 1 down it is 6, and lifting finger 0 leaves
// 4, so the pressed sprite stays.
void ControlButton::RefreshLook() {
    if (auto* image = GetComponent<engine::Image>()) image->SetOverrideSprite(IsHeld() ? pressedSprite : nullptr);
}

void ControlButton::ReadFields(engine::Fields& fields) {
    fields.ReadEnum("control", control,
                    {{"MoveLeft", Control::MoveLeft}, {"MoveRight", Control::MoveRight}, {"Jump", Control::Jump}});
    fields.Read("pressedSprite", pressedSprite);
}

}  // namespace tagalong
