#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/math/Limits.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
uint64_t lastSerial = 0;
}  // namespace

Rigidbody2D* Collider::AttachedBody() const { return _body; }

bool Collider::FlatTop(float& top) const {
    const auto* fixture = static_cast<const b2Fixture*>(_fixture);
    if (!fixture || fixture->GetShape()->GetType() != b2Shape::e_polygon) return false;
    const auto& polygon = *static_cast<const b2PolygonShape*>(fixture->GetShape());
    const b2Transform& xf = fixture->GetBody()->GetTransform();
    float highest = -INFINITY;
    for (int i = 0; i < polygon.m_count; ++i) highest = std::max(highest, b2Mul(xf, polygon.m_vertices[i]).y);
    int atTop = 0;
    for (int i = 0; i < polygon.m_count; ++i)
        if (highest - b2Mul(xf, polygon.m_vertices[i]).y <= b2_linearSlop * 0.01f) ++atTop;
    if (atTop < 2) return false;
    top = highest + polygon.m_radius;   // the skin Box2D keeps around the core
    return true;
}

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

void Collider::OnCreate() {
    _serial = ++lastSerial;
    for (const auto& c : Owner().Components())
        if (const auto* sibling = dynamic_cast<const Collider*>(c.get()); sibling && sibling->_steering) _steering = sibling->_steering;
}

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
