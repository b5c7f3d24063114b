/*
 * Turns on-screen control events and polled input into a movement direction, an animation state
 * and jump requests. The event handlers act at once and also leave flags behind, which OnFrame
 * reads to decide whether the axis may steer and whether to keep jumping.
 */
#include "characters/PlayerController.h"

#include "core/GameScreenEvents.h"
#include "engine/input/Input.h"

namespace tagalong {

void PlayerController::OnStart() {
    Character::OnStart();
    GameScreenEvents::MoveRightStartControlEvent.Subscribe<&PlayerController::OnMoveRightStart>(this);
    GameScreenEvents::MoveRightStopControlEvent.Subscribe<&PlayerController::OnMoveRightStop>(this);
    GameScreenEvents::MoveLeftStartControlEvent.Subscribe<&PlayerController::OnMoveLeftStart>(this);
    GameScreenEvents::MoveLeftStopControlEvent.Subscribe<&PlayerController::OnMoveLeftStop>(this);
    GameScreenEvents::JumpStartControlEvent.Subscribe<&PlayerController::OnJumpStart>(this);
    GameScreenEvents::JumpStopControlEvent.Subscribe<&PlayerController::OnJumpStop>(this);
}


void PlayerController::OnMoveRightStart() {
    _inMoving = true;
    SetMovementDirectionX(1);
}
void PlayerController::OnMoveRightStop() {
    // With the flag down, the next frame hands the direction back to the axis, so a key still held
    // takes over from the zero set here.
    _inMoving = false;
    SetMovementDirectionX(0);
}
void PlayerController::OnMoveLeftStart() {
    _inMoving = true;
    SetMovementDirectionX(-1);
}
void PlayerController::OnMoveLeftStop() {
    _inMoving = false;
    SetMovementDirectionX(0);
}
void PlayerController::OnJumpStart() {
    // The flag keeps OnFrame asking for jumps until the stop event arrives.
    _inJumping = true;
    DoJump();
}
void PlayerController::OnJumpStop() { _inJumping = false; }

void PlayerController::OnFrame() {
    const float axis = engine::Input::GetAxis(engine::Input::HORIZONTAL);
    if (!_inMoving) SetMovementDirectionX(axis);

    // Being airborne wins over running, so a character steered in mid-air still shows Jump.
    State state = State::Idle;
    if (!_grounded) state = State::Jump;
    else if (axis != 0 || _inMoving) state = State::Run;
    SwitchState(state);

    // Holding a jump control jumps again on every landing: DoJump arms only on the ground.
    if (engine::Input::GetButtonDown(engine::Input::JUMP) || engine::Input::GetButton(engine::Input::JUMP) || _inJumping)
        DoJump();
}

}  // namespace tagalong
