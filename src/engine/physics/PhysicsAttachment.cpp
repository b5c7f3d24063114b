// Which Box2D body each collider's fixture lives on, kept right as bodies and colliders come and go.
#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
constexpr float MIN_EXTENT = 0.5f * b2_linearSlop;   // a zero-sized shape would break Box2D's mass maths

// Counterclockwise for positive degrees: (1, 0) turned by 90 gives about (0, 1). An unrotated
// vector returns untouched, free of rounding.
Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    const float c = std::cos(degrees * DEG_TO_RAD), s = std::sin(degrees * DEG_TO_RAD);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

// The error is logged once per process, whatever the type or scene, and only for a component that
// has a scene. Callers have to handle the null.
PhysicsWorld* FindWorld(const Component& component, const char* type) {
    if (PhysicsWorld* world = PhysicsWorld::Of(component)) return world;
    static bool logged = false;
    if (!logged && component.GetScene()) {
        logged = true;
        Log::Error(std::string(type) + " on '" + component.Owner().Name() +
                   "': the scene has no PhysicsWorld, so it takes no part in physics");
    }
    return nullptr;
}

// Climbs from the collider's own object to the root. A Rigidbody2D without a Box2D body is passed
// over, which is what lets colliders move to the next one up when a body is detached.
Rigidbody2D* PhysicsWorld::Impl::NearestBody(const Collider& c) const {
    for (const SceneObject* o = &c.Owner(); o; o = o->Parent())
        if (Rigidbody2D* rb = o->GetComponent<Rigidbody2D>(); rb && rb->_body) return rb;
    return nullptr;
}

// Measures the shape relative to `_body`, or to the collider's own object when there is none, by
// climbing the parents. Example: offset (1, 0) on an unrotated child at (2, 0) with scale 2 gives
// (4, 0), and a body scale of 0.5 then makes it (2, 0).
Collider::Placement PhysicsWorld::Impl::PlacementOf(const Collider& c) const {
    Collider::Placement p;
    const SceneObject* bodyObject = c._body ? &c._body->Owner() : &c.Owner();
    // The offset, carried up through the objects between the collider and its body.
    Vec2 center = c.offset;
    float angle = 0;
    for (const SceneObject* o = &c.Owner(); o != bodyObject; o = o->Parent()) {
        if (!o) return p;   // moved out from under its body: the layer of -1 forces a rebuild
        const Vec3 s = o->LocalScale();
        center = Rotate({center.x * s.x, center.y * s.y}, o->LocalRotation()) + o->LocalPosition().xy();
        angle += o->LocalRotation();
    }
    // A Box2D body has a position and an angle but no scale, so the scale is worked into the
    // center and extents.
    const Vec3 bodyScale = bodyObject->LossyScale();
    p.center = {center.x * bodyScale.x, center.y * bodyScale.y};
    p.angle = angle * DEG_TO_RAD;
    const Vec3 scale = c.Owner().LossyScale();
    if (c._outline == Collider::Outline::Box) {
        const Vec2 size = static_cast<const BoxCollider2D&>(c).size;
        p.extent = {std::max(std::abs(size.x * scale.x) * 0.5f, MIN_EXTENT),
                    std::max(std::abs(size.y * scale.y) * 0.5f, MIN_EXTENT)};
    } else if (c._outline == Collider::Outline::Circle) {
        const float radius = static_cast<const CircleCollider2D&>(c).radius;
        // A circle cannot become an ellipse, so the larger axis scale wins: radius 0.5 with scale
        // (2, -3) gives 1.5.
        p.extent.x = std::max(std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y)), MIN_EXTENT);
    }
    p.layer = c.Owner().Layer();
    p.trigger = c.isTrigger;
    p.friction = c.friction;
    return p;
}

void PhysicsWorld::Impl::CreateFixture(Collider& c, b2Body& body) {
    const Collider::Placement p = PlacementOf(c);
    b2FixtureDef def;
    def.isSensor = p.trigger;
    def.density = p.trigger ? 0.f : 1.f;
    def.friction = p.friction;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    b2PolygonShape box;
    b2CircleShape circle;
    if (c._outline == Collider::Outline::Circle) {
        circle.m_p = ToB2(p.center);
        circle.m_radius = p.extent.x;
        def.shape = &circle;
    } else {
        // Box2D keeps a skin around polygons; shrink the core by it so the surface is the authored box.
        const float skin = std::min(b2_polygonRadius, 0.25f * std::min(p.extent.x, p.extent.y));
        box.SetAsBox(p.extent.x - skin, p.extent.y - skin, ToB2(p.center), p.angle);
        box.m_radius = skin;
        def.shape = &box;
    }
    c._fixture = body.CreateFixture(&def);
    c._placed = p;
    ShapesChanged();
    grid.CollidersChanged();
}

void PhysicsWorld::Impl::DestroyFixture(Collider& c) {
    b2Fixture* f = FixtureOf(c);
    f->GetBody()->DestroyFixture(f);
    c._fixture = nullptr;
    ShapesChanged();
    grid.CollidersChanged();
}

// The fixtures give mass by area at density 1; this scales mass and inertia by one factor to reach
// MassOf. Example: a computed mass of 4 and a wanted 2 give k = 0.5. Box2D recomputes the mass
// when fixtures come or go, so this has to run again afterwards.
void PhysicsWorld::Impl::NormalizeMass(Rigidbody2D& rb) {
    b2Body* b = BodyOf(rb);
    if (b->GetType() != b2_dynamicBody) return;
    b2MassData data;
    b->GetMassData(&data);
    if (data.mass <= 0) return;
    const float k = MassOf(rb) / data.mass;
    data.mass *= k;
    data.I *= k;
    b->SetMassData(&data);
}

void PhysicsWorld::Impl::AttachBody(Rigidbody2D& rb) {
    if (rb._body) return;
    const SceneObject& o = rb.Owner();
    b2BodyDef def;
    def.position = ToB2(o.Position().xy());
    def.angle = o.Rotation() * DEG_TO_RAD;
    def.allowSleep = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    // Set before the search below, because NearestBody passes over a Rigidbody2D that has no body
    // yet.
    rb._body = world->CreateBody(&def);
    rb._syncedPosition = o.Position();
    rb._syncedRotation = o.Rotation();
    rb._hasMoveTarget = false;
    bodies.push_back(&rb);
    ApplyBodySettings(rb);

    // Colliders below that were static or on a body further up now belong to this one.
    std::vector<Collider*> below;
    o.GetComponentsInChildren<Collider>(below);
    std::vector<TouchingPair> removed;
    // Only colliders already in play move, and one with a nearer live body keeps it.
    for (Collider* c : below)
        if (c->_fixture && c->_body != &rb && NearestBody(*c) == &rb) {
            DetachCollider(*c, removed);
            AttachCollider(*c);
        }
    NormalizeMass(rb);
    DeliverExitsOfDetached(removed);
}

// Colliders are detached first, because destroying a Box2D body destroys its fixtures and would
// leave `_fixture` dangling. They are gathered in a list of their own since DetachCollider erases
// from `colliders`.
void PhysicsWorld::Impl::DetachBody(Rigidbody2D& rb) {
    if (!rb._body) return;
    std::vector<Collider*> orphans;
    for (Collider* c : colliders)
        if (c->_body == &rb) orphans.push_back(c);
    std::vector<TouchingPair> removed;
    for (Collider* c : orphans) DetachCollider(*c, removed);
    world->DestroyBody(BodyOf(rb));
    // Cleared before the orphans are attached again, or NearestBody would choose this Rigidbody2D
    // once more.
    rb._body = nullptr;
    rb._hasMoveTarget = false;
    std::erase(bodies, &rb);
    // Colliders that stay in play fall back to a body further up, or become static.
    for (Collider* c : orphans)
        if (c->IsActiveAndEnabled() && !c->Owner().IsDestroyed()) AttachCollider(*c);
    DeliverExitsOfDetached(removed);
}

void PhysicsWorld::Impl::AttachCollider(Collider& c) {
    if (c._fixture) return;
    Rigidbody2D* rb = NearestBody(c);
    b2Body* body = rb ? BodyOf(*rb) : nullptr;
    // No live body up the chain: the collider gets a static one of its own, which DetachCollider
    // destroys.
    if (!body) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(c.Owner().Position().xy());
        def.angle = c.Owner().Rotation() * DEG_TO_RAD;
        body = world->CreateBody(&def);
        c._ownBody = body;
    }
    // Has to come before CreateFixture, whose placement is measured from `_body`.
    c._body = rb;
    CreateFixture(c, *body);
    colliders.push_back(&c);
    if (rb) NormalizeMass(*rb);
}

// Leaves delivery of the exits to the caller, which passes `removed` on once its whole batch of
// detaching and attaching is done.
void PhysicsWorld::Impl::DetachCollider(Collider& c, std::vector<TouchingPair>& removed) {
    if (!c._fixture) return;
    std::erase(colliders, &c);
    // The fixture goes before its own static body, since destroying the body would free the
    // fixture as well.
    DestroyFixture(c);
    if (c._ownBody) {
        world->DestroyBody(static_cast<b2Body*>(c._ownBody));
        c._ownBody = nullptr;
    } else if (c._body) {
        // The colliders that remain have to make up the full mass again.
        NormalizeMass(*c._body);
    }
    c._body = nullptr;
    c._placed = {};
    RemovePairsOf(c, removed);
}

}  // namespace engine
