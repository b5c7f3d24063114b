#include "characters/KinematicPlatformController.h"

#include <algorithm>
#include <cmath>

#include "characters/GroundTest.h"
#include "characters/SharedQueries.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"

namespace tagalong {
namespace {
constexpr float SAME_HEIGHT = 0.005f;   // tops this close are one level, as resting contacts leave them
}  // namespace

const tagalong::PlatformControllerSettings& KinematicPlatformController::Settings() const {
    return engine::OrNewAsset(PlatformControllerSettings);
}

void KinematicPlatformController::ReadFields(engine::Fields& fields) {
    fields.Read("PlatformControllerSettings", PlatformControllerSettings);
    if (!PlatformControllerSettings) fields.Fail("PlatformControllerSettings", "a movement settings asset is required");
}

void KinematicPlatformController::OnCreate() {
    _rigidbody2D = GetComponent<engine::Rigidbody2D>();
    for (const auto& c : Owner().Components())
        if (auto* collider = dynamic_cast<engine::Collider*>(c.get())) collider->SetSteering(this);
}

void KinematicPlatformController::OnTeardown() {
    for (const auto& c : Owner().Components())
        if (auto* collider = dynamic_cast<engine::Collider*>(c.get()); collider && collider->Steering() == this)
            collider->SetSteering(nullptr);
}

const KinematicPlatformController* KinematicPlatformController::Of(const engine::Collider& collider) {
    // Only a KinematicPlatformController sets itself as a collider's steering.
    const auto* controller = static_cast<const KinematicPlatformController*>(collider.Steering());
    return controller && !controller->IsDestroyed() ? controller : nullptr;
}

// Looked up on first use and then kept. A null result is not kept, so a controller asked too early
// tries again on the next call.
engine::PhysicsWorld* KinematicPlatformController::World() const {
    if (!_world) _world = engine::PhysicsWorld::Of(*this);
    return _world;
}

bool KinematicPlatformController::Holds(const KinematicPlatformController&) const { return true; }

// Without a body only colliders on this very object count as its own; with one, every shape
// attached to that body does too.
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
    _carrier = nullptr;
    _hasSupportTop = false;
    engine::PhysicsWorld* world = World();
    if (!world) return;
    const auto& settings = Settings();
    const KinematicPlatformController& self = *this;
    // The ceiling box sits at the ground box's opposite offset; both come from one walk.
    const engine::Vec2 position = Owner().Position().xy();
    world->OverlapBoxPair(position + settings.GroundCheckPosition.xy(), position - settings.GroundCheckPosition.xy(),
                          settings.GroundedRadius, settings.WhatIsGround, world->SharedResults(GROUND_BOX),
                          world->SharedResults(CEILING_BOX));
    _grounded = StandsOn(self, world->SharedResults(GROUND_BOX), [this](const engine::Collider& c) { return IsOwnCollider(c); },
                         [this](const KinematicPlatformController& below) { return below.Holds(*this); },
                         [](const engine::Collider& c) { return Of(c); });
    FindSupport();

    // A character, this one included, is never a ceiling.
    for (engine::Collider* collider : world->SharedResults(CEILING_BOX))
        if (!collider->isTrigger && !Of(*collider)) _touchingCeiling = true;
}

void KinematicPlatformController::FindSupport() {
    if (!_grounded) return;
    const engine::Collider* highest = nullptr;
    float highestTop = 0;
    bool allFlat = true;
    engine::Rigidbody2D* firstBody = nullptr;
    for (engine::Collider* collider : World()->SharedResults(GROUND_BOX)) {
        if (IsOwnCollider(*collider)) continue;
        if (collider->isTrigger) {
            const auto* below = Of(*collider);
            if (!below || below == this || !below->IsGrounded() || !below->Holds(*this)) continue;
        }
        engine::Rigidbody2D* body = collider->AttachedBody();
        if (!firstBody && body) firstBody = body;
        float top = 0;
        if (!collider->FlatTop(top)) {
            allFlat = false;
            continue;
        }
        // Of supports level with one another, a moving one carries rather than level ground.
        if (!highest || top > highestTop + SAME_HEIGHT ||
            (top >= highestTop - SAME_HEIGHT && body && !highest->AttachedBody())) {
            highest = collider;
            highestTop = top;
        }
    }
    if (!allFlat || !highest) {
        _carrier = firstBody;
        return;
    }
    _carrier = highest->AttachedBody();
    // A lift's top is where its riders' feet belong; a head keeps a rider where it landed on it.
    _hasSupportTop = _carrier && !highest->isTrigger;
    _supportTop = highestTop;
}

void KinematicPlatformController::SetVelocity(engine::Vec2 velocity) {
    // _inJump holds the jump argument of the latest Move, so a push is refused from that call
    // until a Move without a jump.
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

    if (engine::Rigidbody2D* body = _rigidbody2D.Get()) {
        float rise = _velocity.y * dt;
        // Riding, the feet keep to what carries them: on a lift they rest on its top (a landing
        // caught a little above it settles onto it), on a head where they landed, and a ceiling's
        // pull presses them into neither. A top above the body's centre is not one it stands on.
        if (_grounded && _velocity.y <= 0 && _carrier) {
            const float gap = _supportTop - (body->Position().y + settings.GroundCheckPosition.y);
            rise = _hasSupportTop && gap <= std::abs(settings.GroundCheckPosition.y) ? gap : 0;
        }
        body->MovePosition(body->Position() + engine::Vec2{_velocity.x * dt, rise}, _carrier.Get());
    }

    // After the move: the jump speed moves the body from the next step on.
    if (!jump || !(_grounded || airborne)) return false;
    _grounded = false;
    _velocity.y = settings.JumpForce;
    return true;
}

}  // namespace tagalong
