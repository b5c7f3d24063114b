#include "characters/KinematicPlatformController.h"

#include "characters/GroundTest.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"

namespace tagalong {

const tagalong::PlatformControllerSettings& KinematicPlatformController::Settings() const {
    return engine::OrNewAsset(PlatformControllerSettings);
}

void KinematicPlatformController::ReadFields(engine::Fields& fields) {
    fields.Read("PlatformControllerSettings", PlatformControllerSettings);
    if (!PlatformControllerSettings) fields.Fail("PlatformControllerSettings", "a movement settings asset is required");
}

void KinematicPlatformController::OnCreate() { _rigidbody2D = GetComponent<engine::Rigidbody2D>(); }

engine::PhysicsWorld* KinematicPlatformController::World() const {
    if (!_world) _world = engine::PhysicsWorld::Of(*this);
    return _world;
}

bool KinematicPlatformController::Holds(const KinematicPlatformController&) const { return true; }

bool KinematicPlatformController::IsOwnCollider(const engine::Collider& collider) const {
    if (&collider.Owner() == &Owner()) return true;
    engine::Rigidbody2D* body = _rigidbody2D.Get();
    return body && collider.AttachedBody() == body;   // a shape on a child of this character
}

void KinematicPlatformController::OnPhysicsStep() {
    CheckGrounded();
    ComputeVelocity();
}

void KinematicPlatformController::CheckGrounded() {
    _grounded = false;
    _touchingCeiling = false;
    engine::PhysicsWorld* world = World();
    if (!world) return;
    const auto& settings = Settings();
    const KinematicPlatformController& self = *this;
    // The ceiling box sits at the ground box's opposite offset; both come from one walk.
    const engine::Vec2 position = Owner().Position().xy();
    world->OverlapBoxPair(position + settings.GroundCheckPosition.xy(), position - settings.GroundCheckPosition.xy(),
                          settings.GroundedRadius, settings.WhatIsGround, _overlaps, _ceilingOverlaps);
    _grounded = StandsOn(self, _overlaps, [this](const engine::Collider& c) { return IsOwnCollider(c); },
                         [this](const KinematicPlatformController& below) { return below.Holds(*this); });
    _carrier = _grounded ? FindCarrier() : nullptr;

    // A character, this one included, is never a ceiling.
    for (engine::Collider* collider : _ceilingOverlaps)
        if (!collider->isTrigger && !collider->Owner().GetComponent<KinematicPlatformController>()) _touchingCeiling = true;
}

engine::Rigidbody2D* KinematicPlatformController::FindCarrier() const {
    for (engine::Collider* collider : _overlaps) {
        engine::Rigidbody2D* body = collider->AttachedBody();
        if (!body || IsOwnCollider(*collider)) continue;
        if (!collider->isTrigger) return body;
        const auto* below = collider->Owner().GetComponent<KinematicPlatformController>();
        if (below && below != this && below->IsGrounded() && below->Holds(*this)) return body;
    }
    return nullptr;
}

void KinematicPlatformController::SetVelocity(engine::Vec2 velocity) {
    if (_inJump || !_grounded) return;
    _velocity = {velocity.x, velocity.y, 0};
}

bool KinematicPlatformController::Move(float move, bool jump, bool airborne) {
    _inJump = jump;
    const auto& settings = Settings();
    engine::PhysicsWorld* world = World();
    const float g = world ? world->Gravity().y : 0.f;
    const float dt = static_cast<float>(engine::Scene::PHYSICS_STEP);

    _velocity.y += settings.Gravity * g * dt;
    _velocity.x = settings.RunSpeed * move * 10;
    if (_grounded && _velocity.y < 0) _velocity.y = 0;
    if (_touchingCeiling) _velocity.y += settings.Gravity * g * dt;   // a ceiling pulls harder, even when grounded

    if (engine::Rigidbody2D* body = _rigidbody2D.Get())
        body->MovePosition(body->Position() + engine::Vec2{_velocity.x * dt, _velocity.y * dt}, _carrier.Get());

    // After the move: the jump speed moves the body from the next step on.
    if (!jump || !(_grounded || airborne)) return false;
    _grounded = false;
    _velocity.y = settings.JumpForce;
    return true;
}

}  // namespace tagalong
