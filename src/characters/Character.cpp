#include "characters/Character.h"

#include "characters/PlayerController.h"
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
}

void Character::OnStart() {
    // Own object first; a sprite drawn from the feet sits on a child placed there.
    _spriteRenderer = Owner().GetComponentInChildren<engine::SpriteRenderer>();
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
    CheckGrounded();
    if (_grounded) _isJump = true;
}

void Character::ComputeVelocity() {
    // Facing: the right-hand threshold keeps a nearly idle axis from flickering the sprite.
    if (engine::SpriteRenderer* sprite = _spriteRenderer.Get()) {
        if (_moveDirection.x > 0.01f) sprite->flipX = false;
        else if (_moveDirection.x < 0) sprite->flipX = true;
    }
    Move(_moveDirection.x * static_cast<float>(engine::Scene::PHYSICS_STEP), _isJump);
    if (Character* rider = GetCharacterOnTop()) rider->SetVelocity(GetVelocity());
    _isJump = false;
}

Character* Character::GetCharacterOnTop() {
    return FirstCharacterIn(Owner().Position().xy() + CharacterSettingsOrDefault().CheckUpCharacterPoint);
}

Character* Character::GetCharacterOnDown() {
    return FirstCharacterIn(Owner().Position().xy() - CharacterSettingsOrDefault().CheckUpCharacterPoint);
}

bool Character::Holds(const KinematicPlatformController& rider) const {
    engine::PhysicsWorld* world = World();
    if (!world) return false;
    const CharacterSettingsDef& settings = CharacterSettingsOrDefault();
    world->OverlapBox(Owner().Position().xy() + settings.CheckUpCharacterPoint, settings.OverlapBoxSize, 0,
                      engine::Layers::DefaultQueryMask(), _headOverlaps);
    for (engine::Collider* collider : _headOverlaps)
        if (&collider->Owner() == &rider.Owner()) return true;
    return false;
}

Character* Character::FirstCharacterIn(engine::Vec2 center) {
    engine::PhysicsWorld* world = World();
    if (!world) return nullptr;
    world->OverlapBox(center, CharacterSettingsOrDefault().OverlapBoxSize, 0, engine::Layers::DefaultQueryMask(),
                      _stackOverlaps);
    for (engine::Collider* collider : _stackOverlaps) {
        if (&collider->Owner() == &Owner()) continue;
        if (auto* character = collider->Owner().GetComponent<Character>()) return character;
    }
    return nullptr;
}

nlohmann::json ToTracePayload(const Character* character) {
    if (!character) return nullptr;
    const bool isPlayer = dynamic_cast<const PlayerController*>(character) != nullptr;
    return {{"name", character->Owner().Name()}, {"role", isPlayer ? "player" : "bot"}};
}

}  // namespace tagalong
