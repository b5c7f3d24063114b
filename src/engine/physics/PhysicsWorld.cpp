#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;
// Box2D caps a body's travel per step (b2_maxTranslation); longer moves are swept and placed.
constexpr float MAX_VELOCITY_MOVE = 0.9f * b2_maxTranslation;
constexpr float MOVE_SKIN = b2_linearSlop;
constexpr int MAX_SLIDES = 4;          // a long move meets at most this many surfaces in one step
constexpr int MAX_CARRIERS = 8;        // bodies standing on bodies standing on a moving one
constexpr size_t SHARED_RESULTS_CAPACITY = 64;   // a pile of characters, before any grows
uint64_t lastShapesVersion = 0;        // shared by every world, so no two worlds share a version
}  // namespace

namespace {
b2BodyType ToB2Type(BodyType type) {
    switch (type) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Dynamic: return b2_dynamicBody;
    }
    return b2_dynamicBody;
}
}  // namespace

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 ToVec(const b2Vec2& v) { return {v.x, v.y}; }
Collider* ColliderOf(const b2Fixture& fixture) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

// Solid shapes collide when their layers do. Trigger areas never make Box2D contacts: the adapter
// finds their overlaps itself after the step, for every body type.
class LayerContactFilter : public b2ContactFilter {
public:
    explicit LayerContactFilter(const LayerCollisions& layers) : _layers(layers) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() || b->IsSensor()) return false;
        return _layers.Collide(ColliderOf(*a)->Owner().Layer(), ColliderOf(*b)->Owner().Layer());
    }

private:
    const LayerCollisions& _layers;
};

PhysicsWorld::Impl::Impl()
    : world(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      contactFilter(std::make_unique<LayerContactFilter>(layers)) {
    ShapesChanged();
    world->SetAllowSleeping(false);   // a sleeping body would keep stale trigger contacts
    world->SetContactFilter(contactFilter.get());
}

PhysicsWorld::Impl::~Impl() {
    // Components outliving the world must not reach into it.
    for (Collider* c : colliders) {
        c->_world = nullptr;
        c->_fixture = nullptr;
        c->_ownBody = nullptr;
        c->_body = nullptr;
    }
    for (Rigidbody2D* rb : bodies) {
        rb->_world = nullptr;
        rb->_body = nullptr;
    }
}

void PhysicsWorld::Impl::ShapesChanged() { shapesVersion = ++lastShapesVersion; }

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Of(const Component& component) {
    Scene* scene = component.GetScene();
    return scene ? scene->GetSystem<PhysicsWorld>() : nullptr;
}

Vec2 PhysicsWorld::Gravity() const { return ToVec(_impl->world->GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 gravity) { _impl->world->SetGravity(ToB2(gravity)); }
uint64_t PhysicsWorld::ShapesVersion() const { return _impl->shapesVersion; }

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    // Fixtures made later are filtered as they come; only those already made need it again.
    if (_impl->layers.Set(a, b, collide) && !_impl->colliders.empty()) _impl->refilterPending = true;
}
bool PhysicsWorld::LayersCollide(int a, int b) const { return _impl->layers.Collide(a, b); }
LayerMask PhysicsWorld::CollisionMask(int layer) const { return _impl->layers.MaskOf(layer); }

std::vector<Collider*>& PhysicsWorld::SharedResults(size_t kind) {
    auto& lists = _impl->sharedResults;
    while (lists.size() <= kind) lists.emplace_back().reserve(SHARED_RESULTS_CAPACITY);
    return lists[kind];
}

void PhysicsWorld::SyncTransforms() {
    Impl& w = *_impl;
    w.ShapesChanged();   // also what a step then moves: every step begins here
    if (w.refilterPending) {
        w.refilterPending = false;
        for (Collider* c : w.colliders) Impl::FixtureOf(*c)->Refilter();
    }
    w.SyncBodies();
    w.SyncColliders();
}

void PhysicsWorld::WorldStep(double dt) {
    Impl& w = *_impl;
    SyncTransforms();
    w.StartMoves(static_cast<float>(dt));
    w.world->Step(static_cast<float>(dt), VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    w.FinishMoves();
    w.WriteBackTransforms();
    w.ShapesChanged();   // the step's moves are done: what is asked from here on sees them
    w.FindTouchingPairs();
    w.DispatchTriggers();
}

void PhysicsWorld::Impl::PushTeleport(Rigidbody2D& rb) {
    const SceneObject& o = rb.Owner();
    const Vec3 p = o.Position();
    const float r = o.Rotation();
    if (p == rb._syncedPosition && r == rb._syncedRotation) return;
    BodyOf(rb)->SetTransform(ToB2(p.xy()), r * DEG_TO_RAD);
    rb._syncedPosition = p;
    rb._syncedRotation = r;
}

void PhysicsWorld::Impl::ApplyBodySettings(Rigidbody2D& rb) {
    b2Body* b = BodyOf(rb);
    bool massChanged = false;
    if (b->GetType() != ToB2Type(rb.bodyType)) {
        b->SetType(ToB2Type(rb.bodyType));
        massChanged = true;
    }
    if (b->IsFixedRotation() != rb.fixedRotation) {
        b->SetFixedRotation(rb.fixedRotation);
        massChanged = true;
    }
    if (b->GetGravityScale() != rb.gravityScale) b->SetGravityScale(rb.gravityScale);
    if (b->GetType() == b2_dynamicBody && b->GetMass() != MassOf(rb)) massChanged = true;
    if (massChanged) NormalizeMass(rb);
}

void PhysicsWorld::Impl::SyncBodies() {
    for (Rigidbody2D* rb : bodies) {
        ApplyBodySettings(*rb);
        PushTeleport(*rb);
    }
}

void PhysicsWorld::Impl::SyncColliders() {
    rehome.clear();
    for (Collider* collider : colliders) {
        Collider& c = *collider;
        if (const Collider::Placement p = PlacementOf(c); p != c._placed) {
            if (p.layer < 0) {   // no longer below its body
                rehome.push_back(&c);
                continue;
            }
            b2Body& body = *FixtureOf(c)->GetBody();
            DestroyFixture(c);
            CreateFixture(c, body);
            if (c._body) NormalizeMass(*c._body);
        }
        if (c._ownBody) {
            b2Body* own = static_cast<b2Body*>(c._ownBody);
            const Vec2 p = c.Owner().Position().xy();
            const float angle = c.Owner().Rotation() * DEG_TO_RAD;
            if (ToVec(own->GetPosition()) != p || own->GetAngle() != angle) own->SetTransform(ToB2(p), angle);
        }
    }
    if (rehome.empty()) return;
    std::vector<TouchingPair> removed;
    for (Collider* c : rehome) {
        DetachCollider(*c, removed);
        AttachCollider(*c);
    }
    DeliverExitsOfDetached(removed);
}

Vec2 PhysicsWorld::Impl::CarriedVelocity(const Rigidbody2D& rb, float dt, int depth) const {
    const Rigidbody2D* carrier = rb._carrier.Get();
    if (!carrier || !carrier->_body || depth >= MAX_CARRIERS) return {};
    const b2Body* b = BodyOf(*carrier);
    // A dynamic carrier (a character) passes on only what carries it: its own walk is its own.
    if (b->GetType() == b2_staticBody) return {};
    const Vec2 below = CarriedVelocity(*carrier, dt, depth + 1);
    if (b->GetType() == b2_dynamicBody) return below;
    if (!carrier->_hasMoveTarget) return ToVec(b->GetLinearVelocity()) + below;
    return (carrier->_moveTarget - ToVec(b->GetPosition())) * (1 / dt) + below;
}

Vec2 PhysicsWorld::Impl::MoveThisStep(const Rigidbody2D& rb, float dt) const {
    const b2Body* b = BodyOf(rb);
    if (!rb._hasMoveTarget) return ToVec(b->GetLinearVelocity()) * dt;
    return rb._moveTarget - ToVec(b->GetPosition()) + rb._carriedVelocity * dt;
}

bool PhysicsWorld::Impl::CarriedBy(const Rigidbody2D& rb, const Rigidbody2D& carrier) const {
    const Rigidbody2D* below = rb._carrier.Get();
    for (int depth = 0; below && depth < MAX_CARRIERS; ++depth, below = below->_carrier.Get())
        if (below == &carrier) return true;
    return false;
}

namespace {
// The extent of a body's solid shapes, or of one shape, along a unit direction.
struct Span {
    float min = INFINITY, max = -INFINITY;
    void Add(const b2Fixture& f, b2Vec2 dir) {
        b2AABB box;
        f.GetShape()->ComputeAABB(&box, f.GetBody()->GetTransform(), 0);
        for (const b2Vec2 corner : {box.lowerBound, box.upperBound, b2Vec2(box.lowerBound.x, box.upperBound.y),
                                    b2Vec2(box.upperBound.x, box.lowerBound.y)}) {
            min = std::min(min, b2Dot(corner, dir));
            max = std::max(max, b2Dot(corner, dir));
        }
    }
    void AddSolids(const b2Body& body, b2Vec2 dir) {
        for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
            if (!f->IsSensor()) Add(*f, dir);
    }
};
}  // namespace

void PhysicsWorld::Impl::SqueezeOut(float dt) {
    for (Rigidbody2D* mover : bodies) {
        if (BodyOf(*mover)->GetType() != b2_kinematicBody) continue;
        const Vec2 move = MoveThisStep(*mover, dt);
        if (move.Length() <= MOVE_SKIN) continue;
        for (Rigidbody2D* rb : bodies)
            if (BodyOf(*rb)->GetType() == b2_dynamicBody) SqueezeOut(*rb, *mover, move);
    }
}

void PhysicsWorld::Impl::SqueezeOut(Rigidbody2D& rb, const Rigidbody2D& mover, Vec2 move) {
    b2Body* b = BodyOf(rb);
    const b2Body* k = BodyOf(mover);
    // How far the mover's rise or fall drives the body this step: all of the rise for what rides
    // on it, else what is left of it on meeting the body. Its sideways motion carries its riders
    // and only shoves anything else, which Box2D settles well enough.
    float need = 0;
    if (CarriedBy(rb, mover)) {
        need = move.y;
    } else if (std::abs(move.y) > MOVE_SKIN) {
        ReachFilter onlyThis;
        onlyThis.only = b;
        need = std::abs(move.y) - Reach(*k, {0, move.y > 0 ? 1.f : -1.f}, std::abs(move.y), onlyThis);
    }
    if (need <= MOVE_SKIN) return;
    const Vec2 along{0, move.y > 0 ? 1.f : -1.f};
    ReachFilter level;
    level.ignore = k;
    level.skipDynamic = true;
    const b2Fixture* blocker = nullptr;
    if (Reach(*b, along, need, level, &blocker) >= need - MOVE_SKIN || !blocker) return;

    // Pinned under it or over it: it slips out sideways, clear of the mover or of what pins it,
    // whichever is nearer and has room, rather than being pressed into either.
    struct Way {
        Vec2 dir;
        float distance;
        bool offTheMover;
    };
    Way ways[4];
    int count = 0;
    for (const float sign : {1.f, -1.f}) {
        const Vec2 dir{sign, 0};
        Span body, carrier, pin;
        body.AddSolids(*b, ToB2(dir));
        carrier.AddSolids(*k, ToB2(dir));
        pin.Add(*blocker, ToB2(dir));
        ways[count++] = {dir, carrier.max - body.min + MOVE_SKIN, true};
        ways[count++] = {dir, pin.max - body.min + MOVE_SKIN, false};
    }
    for (int i = 1; i < count; ++i)   // nearest first, ties in the order above
        for (int j = i; j > 0 && ways[j].distance < ways[j - 1].distance; --j) std::swap(ways[j], ways[j - 1]);
    ReachFilter aside;
    aside.skipDynamic = true;
    for (const Way& way : ways) {
        if (Reach(*b, way.dir, way.distance, aside) < way.distance - MOVE_SKIN) continue;
        const Vec2 offset = way.dir * way.distance;
        b->SetTransform(b->GetPosition() + ToB2(offset), b->GetAngle());
        if (rb._hasMoveTarget) rb._moveTarget = rb._moveTarget + offset;
        if (way.offTheMover) rb._carriedVelocity = {};   // it no longer stands on what carried it
        return;
    }
}

void PhysicsWorld::Impl::StartMoves(float dt) {
    // Every carrier's part first, while every body is still where the step starts.
    for (Rigidbody2D* rb : bodies)
        rb->_carriedVelocity = rb->_hasMoveTarget ? CarriedVelocity(*rb, dt, 0) : Vec2{};
    SqueezeOut(dt);
    for (Rigidbody2D* rb : bodies) {
        if (!rb->_hasMoveTarget) continue;
        b2Body* b = BodyOf(*rb);
        if (b->GetType() == b2_staticBody) {
            rb->_hasMoveTarget = false;
            b->SetTransform(ToB2(rb->_moveTarget), b->GetAngle());
            continue;
        }
        rb->_velocityBeforeMove = ToVec(b->GetLinearVelocity());
        const Vec2 delta = rb->_moveTarget - ToVec(b->GetPosition()) + rb->_carriedVelocity * dt;
        if (delta.Length() <= MAX_VELOCITY_MOVE) {
            // Moved by velocity over the step, so what stands on it or pushes against it sees it move.
            b->SetLinearVelocity(ToB2(delta * (1 / dt)));
        } else {
            if (b->GetType() == b2_kinematicBody) b->SetTransform(b->GetPosition() + ToB2(delta), b->GetAngle());
            else SlideMove(*rb, delta);   // nothing stops a kinematic body
            b->SetLinearVelocity(b2Vec2_zero);
        }
        b->SetGravityScale(0);   // the move alone decides where the body goes this step
    }
}

void PhysicsWorld::Impl::SlideMove(Rigidbody2D& rb, Vec2 delta) {
    b2Body* b = BodyOf(rb);
    const LayerMask mask = layers.MaskOf(rb.Owner().Layer());
    for (int i = 0; i < MAX_SLIDES; ++i) {
        const float length = delta.Length();
        if (length <= MOVE_SKIN) return;
        const Vec2 direction = delta * (1 / length);
        CastHit hit;
        if (SweepBody(rb, direction, length, false, mask, &hit, 1, true) == 0) {
            b->SetTransform(b->GetPosition() + ToB2(delta), b->GetAngle());
            return;
        }
        const float reach = std::max(0.f, hit.distance - MOVE_SKIN);
        b->SetTransform(b->GetPosition() + ToB2(direction * reach), b->GetAngle());
        // What is left of the move runs on along the surface met.
        delta = delta - direction * reach;
        const float into = delta.x * hit.normal.x + delta.y * hit.normal.y;
        if (into < 0) delta = delta - hit.normal * into;
    }
}

void PhysicsWorld::Impl::FinishMoves() {
    for (Rigidbody2D* rb : bodies) {
        if (!rb->_hasMoveTarget) continue;
        rb->_hasMoveTarget = false;
        rb->_carrier.Reset();
        b2Body* b = BodyOf(*rb);
        b->SetLinearVelocity(ToB2(rb->_velocityBeforeMove));
        b->SetGravityScale(rb->gravityScale);
    }
}

void PhysicsWorld::Impl::WriteBackTransforms() {
    for (Rigidbody2D* rb : bodies) {
        b2Body* b = BodyOf(*rb);
        SceneObject& o = rb->Owner();
        if (b->GetType() == b2_staticBody && ToVec(b->GetPosition()) == rb->_syncedPosition.xy()) continue;
        const Vec2 p = ToVec(b->GetPosition());
        o.SetPosition({p.x, p.y, o.Position().z});
        if (!rb->fixedRotation) {
            const float parentRotation = o.Parent() ? o.Parent()->Rotation() : 0.f;
            o.SetLocalRotation(b->GetAngle() / DEG_TO_RAD - parentRotation);
        }
        rb->_syncedPosition = o.Position();
        rb->_syncedRotation = o.Rotation();
    }
}

}  // namespace engine
