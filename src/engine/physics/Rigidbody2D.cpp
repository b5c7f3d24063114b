/*
 * Connects the body component to its Box2D body, which exists only while the component is attached
 * to a world. Calls made without a body do nothing or return a fallback. Velocity and force go
 * straight to Box2D, while MovePosition only records a target that the next world step carries out
 * and clears.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/math/Limits.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Fields.h"

namespace engine {

void Rigidbody2D::ReadFields(Fields& fields) {
    fields.ReadEnum("bodyType", bodyType,
                    {{"Dynamic", BodyType::Dynamic}, {"Kinematic", BodyType::Kinematic}, {"Static", BodyType::Static}});
    fields.Read("fixedRotation", fixedRotation);
    fields.Read("gravityScale", gravityScale, limits::GRAVITY_SCALE);
    fields.Read("mass", mass, {0, 1e6});
    // The range above lets 0 through, so it is refused here.
    if (!(mass > 0)) fields.Fail("mass", "expected a number above 0");
}

void Rigidbody2D::MovePosition(Vec2 target) { MovePosition(target, nullptr); }

void Rigidbody2D::MovePosition(Vec2 target, Rigidbody2D* carrier) {
    if (!_body) return;
    _moveTarget = target;
    _hasMoveTarget = true;
    // A body carrying itself would have its own move added again at each level of the carrier
    // chain.
    _carrier = carrier == this ? nullptr : carrier;
}

Vec2 Rigidbody2D::Position() const {
    // An object moved since the last step is where the body is about to be teleported.
    const Vec3 objectPosition = Owner().Position();
    if (!_body || objectPosition != _syncedPosition) return objectPosition.xy();
    return ToVec(static_cast<b2Body*>(_body)->GetPosition());
}

Vec2 Rigidbody2D::Velocity() const {
    return _body ? ToVec(static_cast<b2Body*>(_body)->GetLinearVelocity()) : Vec2{};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (_body) static_cast<b2Body*>(_body)->SetLinearVelocity(ToB2(velocity));
}

void Rigidbody2D::AddForce(Vec2 force) {
    // Box2D clears forces after every step, so this acts for exactly the coming one.
    if (_body) static_cast<b2Body*>(_body)->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::OnCreate() {}

void Rigidbody2D::OnEnable() {
    _world = FindWorld(*this, "Rigidbody2D");
    if (_world) _world->_impl->AttachBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (_world) _world->_impl->DetachBody(*this);
    _world = nullptr;
}

// OnDisable clears _world, so running it a second time detaches nothing.
void Rigidbody2D::OnTeardown() { OnDisable(); }

}  // namespace engine
