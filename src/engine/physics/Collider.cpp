/*
 * Ties colliders to the physics world over their life: creation hands out a serial, enabling finds
 * the world and attaches the shape, and disabling or teardown detaches it again. Field reading
 * refuses unusable numbers, and each shape reads the shared fields before its own.
 */
#include "engine/physics/Collider.h"

#include "engine/math/Limits.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Fields.h"

namespace engine {
namespace {
uint64_t lastSerial = 0;
}  // namespace

Rigidbody2D* Collider::AttachedBody() const { return _body; }

void Collider::ReadFields(Fields& fields) {
    fields.Read("isTrigger", isTrigger);
    fields.Read("offset", offset, limits::OFFSET);
    fields.Read("friction", friction, {0, 100});
    // Negated so that NaN, which fails every such comparison, is refused too.
    if (!(friction >= 0)) fields.Fail("friction", "expected a number of 0 or more");
}

void BoxCollider2D::ReadFields(Fields& fields) {
    Collider::ReadFields(fields);
    fields.Read("size", size, limits::SIZE);
    if (!(size.x > 0 && size.y > 0)) fields.Fail("size", "expected a width and a height above 0");
}

void CircleCollider2D::ReadFields(Fields& fields) {
    Collider::ReadFields(fields);
    fields.Read("radius", radius, limits::SIZE);
    if (!(radius > 0)) fields.Fail("radius", "expected a number above 0");
}

void Collider::OnCreate() { _serial = ++lastSerial; }

void Collider::OnEnable() {
    _world = FindWorld(*this, "Collider");
    if (_world) _world->_impl->AttachCollider(*this);
}

void Collider::OnDisable() {
    if (!_world) return;
    PhysicsWorld::Impl& w = *_world->_impl;
    // Cleared before the detaching starts, so another call, such as teardown after disabling,
    // returns at the check above.
    _world = nullptr;
    std::vector<TouchingPair> removed;
    w.DetachCollider(*this, removed);
    w.DeliverExitsOfDetached(removed);
}

void Collider::OnTeardown() { OnDisable(); }

}  // namespace engine
