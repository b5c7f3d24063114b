#include "characters/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "core/GameScreenEvents.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace tagalong {

namespace {
int Steps(float seconds) { return static_cast<int>(std::lround(seconds / engine::Scene::PHYSICS_STEP)); }
}  // namespace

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
    _inJumping = true;
    PressJump();
    DoJump();
}
void PlayerController::OnJumpStop() { _inJumping = false; }

void PlayerController::PressJump() {
    _bufferSteps = Steps(Settings().JumpBufferTime);
    _freshPress = true;
}

void PlayerController::OnFrame() {
    engine::Input& input = engine::Input::Of(*GetScene());
    const float axis = input.GetAxis(engine::Input::HORIZONTAL);
    if (!_inMoving) SetMovementDirectionX(axis);

    State state = State::Idle;
    if (!_grounded) state = State::Jump;
    else if (axis != 0 || _inMoving) state = State::Run;
    SwitchState(state);

    _jumpButton = input.GetButton(engine::Input::JUMP);
    if (input.GetButtonDown(engine::Input::JUMP)) PressJump();
    // Holding a jump control jumps again on every landing: DoJump arms only on the ground.
    if (JumpHeld()) DoJump();
}

void PlayerController::ComputeVelocity() {
    const auto& settings = Settings();
    // Standing, not taking off: the step after a jump still finds the floor, and opens no grace.
    if (_grounded && _velocity.y <= 0) {
        _coyoteSteps = Steps(settings.CoyoteTime);
        _pressRise = 0;
    }
    const bool coyote = !_grounded && _coyoteSteps > 0;
    if (coyote) --_coyoteSteps;
    if (_bufferSteps > 0 && (_grounded || coyote)) _isJump = true;
    _mayJumpAirborne = coyote;

    // Only the rise of the press's own jump is cut: one taken on the way up (off a head) keeps its height.
    if (_pressRise > CutSpeed()) {
        engine::PhysicsWorld* world = World();
        const float g = world ? world->Gravity().y : 0.f;
        _pressRise += settings.Gravity * g * static_cast<float>(engine::Scene::PHYSICS_STEP);
    }
    CutIfLetGo();

    Character::ComputeVelocity();
    _mayJumpAirborne = false;
    if (!_jumped) {
        if (_bufferSteps > 0) --_bufferSteps;
        return;
    }
    _bufferSteps = 0;
    _coyoteSteps = 0;
    if (_freshPress) {
        _pressRise = settings.JumpForce;
        _freshPress = false;
    } else {
        CutIfLetGo();   // asked for while the button was held, taken after it was let go
    }
}

float PlayerController::CutSpeed() const { return Settings().JumpCutFactor * Settings().JumpForce; }

void PlayerController::CutIfLetGo() {
    if (_pressRise > CutSpeed() && !JumpHeld()) _velocity.y = std::min(_velocity.y, CutSpeed());
}

}  // namespace tagalong
