#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/Layers.h"

namespace engine {

class Collider;
class Component;
class Rigidbody2D;
class Scene;

struct CastHit {
    Collider* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;                // along the cast, from the start
};

// Which colliders a cast reports.
struct ContactFilter {
    bool useTriggers = false;
    bool useLayerMask = false;
    LayerMask layerMask = ~0u;
    void SetLayerMask(LayerMask mask) {
        layerMask = mask;
        useLayerMask = true;
    }
};

// The 2D physics world of a scene: global gravity, the fixed step, the layer collision matrix,
// overlap queries and casts, and trigger enter / stay / exit dispatch after every step.
// Query results come in the colliders' order of creation, the same on every run.
// Triggers: a pair of which one is a trigger and at least one has a body gets enter in the step
// its shapes come to overlap, stay in every later step they still do, and exit in the step they
// part or when either collider leaves play (disabled, deactivated, destroyed). Each goes to every
// enabled TriggerListener of both colliders' own objects; a step's exits come first, then its
// enters, then its stays, each in order of creation. A pair is kept only while one of the two
// objects has a TriggerListener: one given its first listener hears the pair's enter.
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    static PhysicsWorld* Of(const Component& component);   // the world of the component's scene

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);

    // Exact-shape overlaps, triggers included; `out` is cleared first. Colliders on layers outside
    // `mask`, and always those on the IgnoreQueries layer, are skipped.
    void OverlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask, std::vector<Collider*>& out) const;
    void OverlapCircle(Vec2 center, float radius, LayerMask mask, std::vector<Collider*>& out) const;
    // Two upright boxes of one size, e.g. a character's ground and ceiling boxes, answered from one
    // walk of the broad phase: `outA` and `outB` hold what OverlapBox would report for each.
    void OverlapBoxPair(Vec2 centerA, Vec2 centerB, Vec2 size, LayerMask mask, std::vector<Collider*>& outA,
                        std::vector<Collider*>& outB) const;
    // Sweeps every collider of `body` along `direction` over `distance`; returns the number of hits
    // written to `hits`, nearest first, one per collider hit. The body's own trigger areas are not swept.
    int Cast(const Rigidbody2D& body, Vec2 direction, float distance, const ContactFilter& filter, CastHit* hits,
             int maxHits) const;

    // This world's layer collision matrix; every pair collides until told otherwise. A change
    // takes effect at the next step or sync, for contacts already made too.
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    LayerMask CollisionMask(int layer) const;   // the layers `layer` collides with

    // Pushes objects moved since the last step (teleports) and collider or body fields changed since
    // then to Box2D now rather than at the next step, for queries that must see them at once.
    void SyncTransforms();

    void WorldStep(double dt) override;

    // A result list shared by every asker of one kind of query (every character's ground box, say),
    // so that the kind grows one list to its largest result instead of one list per asker. It holds
    // what the latest query written to it found. `kind` is a small number the askers agree on.
    std::vector<Collider*>& SharedResults(size_t kind);

    // Overlap queries and casts asked of this world so far, for the benchmarks' count per step.
    long QueriesMade() const { return _queriesMade; }

    // Changes whenever what an overlap query could report may have changed: a step, a sync, a
    // shape made or removed. Never the same in two worlds.
    uint64_t ShapesVersion() const;

private:
    friend class Rigidbody2D;
    friend class Collider;
    friend class OverlapMemo;
    // An upright OverlapBox that keeps colliders on every layer, IgnoreQueries too.
    void OverlapBoxAnyLayer(Vec2 center, Vec2 size, std::vector<Collider*>& out) const;
    struct Impl;
    std::unique_ptr<Impl> _impl;
    mutable long _queriesMade = 0;
};

}  // namespace engine
