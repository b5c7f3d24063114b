#include "BareWorld.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <box2d/box2d.h>

#include "characters/Character.h"
#include "characters/PlatformControllerSettings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace bench {
namespace {
constexpr float STEP = 0.02f;
constexpr float WALK_SPEED = 3.f;
// A mask with this one layer's bit; its complement selects all the other layers.
constexpr uint32_t IGNORE_QUERIES = 1u << engine::Layers::IGNORE_QUERIES;

int LayerOf(const b2Fixture& f) { return static_cast<int>(const_cast<b2Fixture&>(f).GetUserData().pointer); }
bool IsCharacter(const b2Body& b) { return const_cast<b2Body&>(b).GetUserData().pointer != 0; }
}  // namespace

// Solid shapes collide as the layer matrix says; sensors never make contacts (their overlaps are
// found by the characters' queries).
class BareContactFilter : public b2ContactFilter {
public:
    // Copies the matrix, so the caller's array need not outlive the filter.
    explicit BareContactFilter(const uint32_t (&collides)[32]) { std::copy(collides, collides + 32, _collides); }
    // Reads only the row of a's layer, so the matrix has to be symmetric for the order of the pair
    // not to matter. With a on layer 3 and b on layer 5, bit 5 of row 3 decides. Layers must lie
    // in 0 to 31.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() || b->IsSensor()) return false;
        return (_collides[LayerOf(*a)] >> LayerOf(*b)) & 1u;
    }

private:
    uint32_t _collides[32];
};

int WorldCopy::Characters() const {
    return static_cast<int>(std::count_if(bodies.begin(), bodies.end(), [](const BodyCopy& b) { return b.character; }));
}

int WorldCopy::Shapes() const {
    int n = 0;
    for (const BodyCopy& b : bodies) n += static_cast<int>(b.shapes.size());
    return n;
}

WorldCopy WorldCopy::Of(const engine::Scene& scene) {
    WorldCopy copy;
    if (const auto* world = scene.GetSystem<engine::PhysicsWorld>()) {
        copy.gravity = world->Gravity();
        for (int i = 0; i < 32; ++i) copy.collides[i] = world->CollisionMask(i);
    }
    std::vector<engine::Collider*> colliders;
    scene.FindComponents(colliders);
    std::map<const engine::Rigidbody2D*, size_t> bodyIndex;
    for (const engine::Collider* c : colliders) {
        if (!c->Enabled()) continue;
        const engine::Rigidbody2D* rb = c->AttachedBody();
        size_t index;
        if (rb && bodyIndex.count(rb)) {
            index = bodyIndex[rb];
        } else {
            BodyCopy body;
            const engine::SceneObject& owner = rb ? rb->Owner() : c->Owner();
            body.position = owner.Position().xy();
            if (rb) {
                body.type = static_cast<int>(rb->bodyType);
                body.fixedRotation = rb->fixedRotation;
                body.gravityScale = rb->gravityScale;
                body.velocity = rb->Velocity();
                if (const auto* character = owner.GetComponent<tagalong::Character>()) {
                    body.character = true;
                    body.fall = -copy.gravity.y * character->Settings().Gravity;
                    body.groundMask = character->Settings().WhatIsGround & ~IGNORE_QUERIES;
                }
            }
            index = copy.bodies.size();
            copy.bodies.push_back(std::move(body));
            if (rb) bodyIndex[rb] = index;
        }
        BodyCopy& body = copy.bodies[index];
        ShapeCopy shape;
        const engine::Vec3 scale = c->Owner().LossyScale();
        shape.center = c->Owner().Position().xy() + engine::Vec2{c->offset.x * scale.x, c->offset.y * scale.y} - body.position;
        if (const auto* box = dynamic_cast<const engine::BoxCollider2D*>(c)) {
            shape.halfSize = {std::abs(box->size.x * scale.x) / 2, std::abs(box->size.y * scale.y) / 2};
        } else if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(c)) {
            shape.circle = true;
            shape.halfSize = {circle->radius * std::max(std::abs(scale.x), std::abs(scale.y)), 0};
        }
        shape.sensor = c->isTrigger;
        shape.layer = c->Owner().Layer();
        shape.friction = c->friction;
        body.shapes.push_back(shape);
    }
    return copy;
}

BareWorld::BareWorld(const WorldCopy& copy)
    : _world(std::make_unique<b2World>(b2Vec2(copy.gravity.x, copy.gravity.y))),
      _filter(std::make_unique<BareContactFilter>(copy.collides)) {
    _world->SetAllowSleeping(false);
    _world->SetContactFilter(_filter.get());
    _found.reserve(64);
    for (const BodyCopy& b : copy.bodies) {
        b2BodyDef def;
        def.type = static_cast<b2BodyType>(b.type);
        def.position.Set(b.position.x, b.position.y);
        def.linearVelocity.Set(b.velocity.x, b.velocity.y);
        def.fixedRotation = b.fixedRotation;
        def.gravityScale = b.gravityScale;
        def.userData.pointer = b.character ? 1 : 0;
        b2Body* body = _world->CreateBody(&def);
        Walker walker;
        walker.body = body;
        for (const ShapeCopy& s : b.shapes) {
            b2FixtureDef fixture;
            b2PolygonShape box;
            b2CircleShape circle;
            if (s.circle) {
                circle.m_p.Set(s.center.x, s.center.y);
                circle.m_radius = s.halfSize.x;
                fixture.shape = &circle;
            } else {
                box.SetAsBox(s.halfSize.x, s.halfSize.y, b2Vec2(s.center.x, s.center.y), 0);
                fixture.shape = &box;
            }
            fixture.isSensor = s.sensor;
            fixture.density = s.sensor ? 0.f : 1.f;
            fixture.friction = s.friction;
            fixture.userData.pointer = static_cast<uintptr_t>(s.layer);
            body->CreateFixture(&fixture);
            if (s.sensor) walker.half = s.halfSize;
        }
        walker.groundMask = b.groundMask;
        walker.fall = b.fall;
        if (b.character) _walkers.push_back(walker);
    }
}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
BareWorld::~BareWorld() = default;

int BareWorld::Query(const b2Body* self, engine::Vec2 center, engine::Vec2 half, uint32_t mask, bool* solid,
                     bool headsCount) {
    struct Callback final : b2QueryCallback {
        b2AABB box;
        const b2Body* self;
        uint32_t mask;
        std::vector<b2Fixture*>* found;
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody() == self || !((mask >> LayerOf(*f)) & 1u)) return true;
            b2AABB exact;   // the broad phase's boxes are padded: test the shape's own
            f->GetShape()->ComputeAABB(&exact, f->GetBody()->GetTransform(), 0);
            if (b2TestOverlap(exact, box)) found->push_back(f);
            return true;
        }
    } callback;
    callback.box.lowerBound.Set(center.x - half.x, center.y - half.y);
    callback.box.upperBound.Set(center.x + half.x, center.y + half.y);
    callback.self = self;
    callback.mask = mask;
    callback.found = &_found;
    _found.clear();
    _world->QueryAABB(&callback, callback.box);
    ++_queries;
    _hits += static_cast<long>(_found.size());
    if (solid)
        *solid = std::any_of(_found.begin(), _found.end(), [headsCount](const b2Fixture* f) {
            return !f->IsSensor() || (headsCount && IsCharacter(*f->GetBody()));
        });
    return static_cast<int>(_found.size());
}

void BareWorld::Step() {
    for (Walker& w : _walkers) {
        const b2Vec2 p = w.body->GetPosition();
        const engine::Vec2 at{p.x, p.y};
        bool grounded = false, blocked = false;
        Query(w.body, at + engine::Vec2{0, -w.half.y}, {w.half.x * 0.9f, 0.05f}, w.groundMask, &grounded, true);
        Query(w.body, at + engine::Vec2{w.direction * 1.2f, 0}, {0.5f, 0.5f}, ~IGNORE_QUERIES, &blocked);
        Query(w.body, at, w.half, ~IGNORE_QUERIES, nullptr);   // keys, doors and trigger areas it stands in
        if (blocked) w.direction = -w.direction;
        b2Vec2 v = w.body->GetLinearVelocity();
        v.x = w.direction * WALK_SPEED;
        v.y = grounded ? std::max(v.y, 0.f) : v.y - w.fall * STEP;
        w.body->SetLinearVelocity(v);
    }
    _world->Step(STEP, 8, 3);
}

}  // namespace bench
