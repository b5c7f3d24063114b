#include "characters/Character.h"

#include "characters/PlayerController.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Sounds.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"

namespace tagalong {

const CharacterSettingsDef& Character::CharacterSettingsOrDefault() const { return engine::OrNewAsset(CharacterSettings); }

void Character::ReadFields(engine::Fields& fields) {
    KinematicPlatformController::ReadFields(fields);
    fields.Read("Animator", Animator);
    fields.Read("CharacterSettings", CharacterSettings);
    if (!CharacterSettings) fields.Fail("CharacterSettings", "a character settings asset is required");
    fields.Read("JumpSound", JumpSound);
    fields.Read("LandSound", LandSound);
    fields.Read("HardLandSound", HardLandSound);
    fields.Read("HardLandingSpeed", HardLandingSpeed, {0, 1000});
}

void Character::OnStart() {
    // Own object first; a sprite drawn from the feet sits on a child placed there.
    _spriteRenderer = Owner().GetComponentInChildren<engine::SpriteRenderer>();
    // Logged but not fatal: FireTrigger checks the reference each time, so the character still
    // moves, only without animation.
    if (!Animator) engine::Log::Error("Animator is null. Working is impossible");
    _currentState = State::Idle;
    IdleState();
}

void Character::SwitchState(State state, const void*) {
    _currentState = state;
    switch (state) {
        case State::Idle: IdleState(); break;
        case State::Run: RunState(); break;
        case State::Jump: JumpState(); break;
        default: break;   // a value outside the enumeration is kept and fires nothing
    }
}

void Character::IdleState() { FireTrigger(IDLE_TRIGGER); }
void Character::RunState() { FireTrigger(RUN_TRIGGER); }
void Character::JumpState() { FireTrigger(JUMP_TRIGGER); }

void Character::FireTrigger(const char* trigger) {
    if (engine::Animator* animator = Animator.Get()) animator->SetTrigger(trigger);
}

void Character::Destroy() {
    if (engine::Scene* scene = GetScene()) scene->Destroy(Owner());
}

void Character::SetMovementDirectionX(float x) { _moveDirection.x = x; }

void Character::DoJump() {
    // The ground flag is refreshed first so that the decision rests on the current position. A
    // request made in the air is dropped, not saved for the landing.
    CheckGrounded();
    if (_grounded) _isJump = true;
}

void Character::ComputeVelocity() {
    // Facing: the right-hand threshold keeps a nearly idle axis from flickering the sprite.
    if (engine::SpriteRenderer* sprite = _spriteRenderer.Get()) {
        if (_moveDirection.x > 0.01f) sprite->flipX = false;
        else if (_moveDirection.x < 0) sprite->flipX = true;
    }
    PlayMovementSounds(false);
    _jumped = Move(_moveDirection.x * static_cast<float>(engine::Scene::PHYSICS_STEP), _isJump, _mayJumpAirborne);
    if (_jumped) PlayMovementSounds(true);
    if (Character* rider = GetCharacterOnTop()) rider->SetVelocity(GetVelocity());
    _isJump = false;
    _wasGrounded = _grounded;
}

void Character::PlayMovementSounds(bool jumped) {
    if (jumped) {
        if (_stepsSinceJump > JUMP_SOUND_STEPS) engine::PlaySoundAt(*this, JumpSound);
        _stepsSinceJump = 0;
        return;
    }
    if (_stepsSinceJump <= JUMP_SOUND_STEPS) ++_stepsSinceJump;
    // Before the move: the speed is still the fall's.
    const float fallSpeed = -_velocity.y;
    if (_grounded && !_wasGrounded && fallSpeed > MIN_LANDING_SPEED)
        engine::PlaySoundAt(*this, fallSpeed > HardLandingSpeed && HardLandSound ? HardLandSound : LandSound);
}

Character* Character::GetCharacterOnTop() {
    return FirstCharacterIn(_headBox, CharacterSettingsOrDefault().CheckUpCharacterPoint);
}

Character* Character::GetCharacterOnDown() {
    // The head offset negated on both axes: (0, 1) above becomes (0, -1) below.
    return FirstCharacterIn(_feetBox, -CharacterSettingsOrDefault().CheckUpCharacterPoint);
}

bool Character::Holds(const KinematicPlatformController& rider) const {
    const engine::SceneObject* riderObject = &rider.Owner();
    // Compares owning objects, so whichever of the rider's colliders reaches into the box counts.
    return FindInStackBox(_headBox, CharacterSettingsOrDefault().CheckUpCharacterPoint,
                          [&](const engine::Collider& c) { return &c.Owner() == riderObject; }) != nullptr;
}

template <class Wanted>
engine::Collider* Character::FindInStackBox(engine::OverlapMemo& memo, engine::Vec2 offset, Wanted wanted) const {
    engine::PhysicsWorld* world = World();
    // Without a world there is no match, and the callers report nobody above or below.
    if (!world) return nullptr;
    return memo.FindFirst(*world, Owner().Position().xy() + offset, CharacterSettingsOrDefault().OverlapBoxSize,
                          engine::Layers::DefaultQueryMask(), wanted);
}

Character* Character::FirstCharacterIn(engine::OverlapMemo& memo, engine::Vec2 offset) {
    Character* found = nullptr;
    FindInStackBox(memo, offset, [&](const engine::Collider& c) {
        if (&c.Owner() == &Owner()) return false;
        found = const_cast<Character*>(dynamic_cast<const Character*>(Of(c)));
        return found != nullptr;
    });
    return found;
}

nlohmann::json ToTracePayload(const Character* character) {
    // No character is traced as JSON null. Below, whatever is not a PlayerController gets the role
    // "bot".
    if (!character) return nullptr;
    const bool isPlayer = dynamic_cast<const PlayerController*>(character) != nullptr;
    return {{"name", character->Owner().Name()}, {"role", isPlayer ? "player" : "bot"}};
}

}  // namespace tagalong
