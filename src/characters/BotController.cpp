#include "characters/BotController.h"

#include "characters/PlayerController.h"
#include "characters/SharedQueries.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"

namespace tagalong {

const BotSettingsDef& BotController::BotSettingsOrDefault() const { return engine::OrNewAsset(BotSettings); }

void BotController::ReadFields(engine::Fields& fields) {
    Character::ReadFields(fields);
    fields.Read("BotSettings", BotSettings);
    if (!BotSettings) fields.Fail("BotSettings", "a bot settings asset is required");
}

void BotController::OnStart() {
    Character::OnStart();
    StartRoutine(JumpToCharacterTimer());
}

void BotController::SetTarget(Character* character) { _targetCharacter = character; }

void BotController::MoveToPosition(engine::Vec3 position) {
    StopRoutine(_moveToPositionIEnum);
    _inMovingToPosition = true;
    _moveToPositionIEnum = StartRoutine(MoveToPositionWorker(position.xy()));
}

void BotController::StopMoveToPosition() {
    StopRoutine(_moveToPositionIEnum);
    _inMovingToPosition = false;
}

void BotController::OnFrame() {
    // Without a target nothing steers the bot: it keeps its last direction.
    if (_targetCharacter && !_inJumpingToCharacter && !_inMovingToPosition) MoveToCharacter();
}

void BotController::MoveToCharacter() {
    Character* target = _targetCharacter.Get();
    const auto& settings = BotSettingsOrDefault();
    const engine::Vec2 self = Owner().Position().xy();
    const engine::Vec2 other = target->Owner().Position().xy();
    const float dx = other.x - self.x;
    const float dist = engine::Distance(self, other);
    const float targetDirection = target->GetMoveDirection().x;

    float direction = 0;
    if (dx > settings.MinFollowDistance) direction = 1;
    else if (dist < settings.CopyDistance && targetDirection > 0) direction = 1;
    else if (dx < -settings.MinFollowDistance) direction = -1;
    else if (dist < settings.CopyDistance && targetDirection < 0) direction = -1;

    if (!JumpObstacles(direction)) direction = 0;
    SetMovementDirectionX(direction);
    ControlState(direction);
}

bool BotController::JumpObstacles(float direction) {
    engine::PhysicsWorld* world = World();
    if (!world) return true;
    const auto& settings = BotSettingsOrDefault();
    const engine::Vec2 center =
        Owner().Position().xy() + engine::Vec2{direction * settings.BoxCastOrigin.x, settings.BoxCastOrigin.y};
    std::vector<engine::Collider*>& obstacles = world->SharedResults(OBSTACLE_BOX);
    world->OverlapBox(center, settings.BoxCastSize, 0, engine::Layers::DefaultQueryMask(), obstacles);
    for (engine::Collider* collider : obstacles) {
        if (collider->isTrigger || dynamic_cast<const Character*>(Of(*collider))) continue;
        // A wall beyond a drop is no reason to stop at the edge: off it is the way down.
        if (TooTallToJump(*collider, direction)) return _grounded && EdgeAhead(direction);
        CheckGrounded();
        // Once per take-off: the jump speed moves the body only from the next step, so that step
        // still finds the floor, and jumping again then would leave behind a rider lifted by the first.
        if (_grounded && _velocity.y <= 0) _isJump = true;
        return true;
    }
    return true;
}

bool BotController::TooTallToJump(const engine::Collider& obstacle, float direction) {
    // The obstacle box raised until its top edge is where a jump takes its bottom edge: if the
    // same solid shape still reaches into it, the bot would only hop at its face. Level walls are one shape
    // from the floor up; a step under an overhang is two, and is jumped.
    const auto& settings = BotSettingsOrDefault();
    const auto& movement = Settings();
    const float fall = -movement.Gravity * World()->Gravity().y;
    if (fall <= 0) return false;
    const float jumpHeight = movement.JumpForce * movement.JumpForce / (2 * fall);
    const engine::Vec2 center = Owner().Position().xy() +
        engine::Vec2{direction * settings.BoxCastOrigin.x, settings.BoxCastOrigin.y + jumpHeight - settings.BoxCastSize.y};
    std::vector<engine::Collider*>& clearance = World()->SharedResults(CLEARANCE_BOX);
    World()->OverlapBox(center, settings.BoxCastSize, 0, engine::Layers::DefaultQueryMask(), clearance);
    for (engine::Collider* collider : clearance)
        if (collider == &obstacle) return true;
    return false;
}

bool BotController::EdgeAhead(float direction) {
    // The body is 0.6 x 1 around the position. The bot stands on the level itself (not on someone),
    // and under its next stride there is nothing.
    const engine::Vec2 p = Owner().Position().xy();
    std::vector<engine::Collider*>& below = World()->SharedResults(CLEARANCE_BOX);
    auto solidBelow = [&](float x, float width, bool& character) {
        World()->OverlapBox({x, p.y - 0.8f}, {width, 0.4f}, 0, engine::Layers::DefaultQueryMask(), below);
        bool solid = false;
        character = false;
        for (const engine::Collider* collider : below) {
            if (Of(*collider)) character = character || &collider->Owner() != &Owner();
            else solid = solid || !collider->isTrigger;
        }
        return solid;
    };
    bool character = false;
    if (!solidBelow(p.x, 0.6f, character) || character) return false;
    return !solidBelow(p.x + direction * 0.6f, 0.3f, character) && !character;
}

void BotController::ControlState(float direction) {
    if (!_grounded) SwitchState(State::Jump);
    else SwitchState(direction == 0 ? State::Idle : State::Run);
}

float BotController::DirectionToward(float x) const {
    const float self = Owner().Position().x;
    const float tolerance = BotSettingsOrDefault().CharacterSize.x;
    if (self < x - tolerance) return 1;
    if (self > x + tolerance) return -1;
    return 0;
}

engine::Routine BotController::MoveToPositionWorker(engine::Vec2 position) {
    // Never ends by itself: at the position it keeps holding the bot there.
    while (_inMovingToPosition) {
        float direction = DirectionToward(position.x);
        if (!JumpObstacles(direction)) direction = 0;
        SetMovementDirectionX(direction);
        ControlState(direction);
        co_await engine::WaitPhysicsStep{};
    }
}

engine::Routine BotController::JumpToCharacterTimer() {
    for (;;) {
        if (_targetCharacter && !_inMovingToPosition) {
            const auto& settings = BotSettingsOrDefault();
            co_await engine::WaitSeconds{GetScene()->GetRandom().Range(settings.MinCountdownToJump,
                                                                          settings.MaxCountdownToJump)};
            StopRoutine(_jumpToCharacterIEnum);
            _jumpToCharacterIEnum = {};
            // A bot already standing on someone does not climb further.
            if (!GetCharacterOnDown()) _jumpToCharacterIEnum = StartRoutine(JumpToCharacter());
        }
        co_await engine::WaitEndOfFrame{};
    }
}

engine::Routine BotController::JumpToCharacter() {
    StopRoutine(_jumpStopIEnum);
    _jumpStopIEnum = StartRoutine(StopJumpCharacterTimer());
    _inJumpingToCharacter = false;
    engine::Ref<Character> target = _targetCharacter;
    if (target && target->GetComponent<PlayerController>()) co_return;   // bots never climb onto the player

    for (;;) {
        Character* t = target.Get();
        if (!t || _inMovingToPosition || GetCharacterOnTop() == t || t->GetCharacterOnTop() == this) {
            _inJumpingToCharacter = false;
            co_return;
        }
        if (Character* top = t->GetCharacterOnTop()) {   // one level of the stack per pass
            target = top;
            t = top;
        }
        const float tolerance = BotSettingsOrDefault().CharacterSize.x;
        const float self = Owner().Position().x;
        const float other = t->Owner().Position().x;
        const bool targetAirborne = t->GetCurrentState() == State::Jump;
        float direction = 0;
        if (self < other - tolerance && !targetAirborne) direction = 1;
        else if (self > other + tolerance && !targetAirborne) direction = -1;

        CheckGrounded();
        if (_grounded) _isJump = true;
        SetMovementDirectionX(direction);
        ControlState(direction);
        _inJumpingToCharacter = true;
        co_await engine::WaitPhysicsStep{};
    }
}

engine::Routine BotController::StopJumpCharacterTimer() {
    co_await engine::WaitSeconds{BotSettingsOrDefault().StopJumpCountdown};
    StopRoutine(_jumpToCharacterIEnum);
    _inJumpingToCharacter = false;
}

}  // namespace tagalong
