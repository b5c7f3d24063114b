#pragma once
// The adapter's own state, shared by the physics .cpp files. Box2D types are only named here;
// their definitions stay in the .cpp files.
#include <cstdint>
#include <deque>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerCollisions.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryGrid.h"
#include "engine/physics/Rigidbody2D.h"

class b2Body;
class b2Fixture;
class b2World;
struct b2Vec2;
struct b2AABB;

namespace engine {

class LayerContactFilter;

// Two colliders whose shapes overlap and of which at least one is a trigger; `first` is the one
// created earlier, so a pair has one spelling and sorts the same on every run.
struct TouchingPair {
    Collider* first = nullptr;
    Collider* second = nullptr;
    bool entered = false;   // its enter has been delivered; only then does it get an exit
    bool operator==(const TouchingPair& o) const { return first == o.first && second == o.second; }
    bool operator<(const TouchingPair& o) const {
        if (first->Serial() != o.first->Serial()) return first->Serial() < o.first->Serial();
        return second->Serial() < o.second->Serial();
    }
};

constexpr float DEG_TO_RAD = 3.14159265358979f / 180.f;
b2Vec2 ToB2(Vec2 v);
Vec2 ToVec(const b2Vec2& v);
Collider* ColliderOf(const b2Fixture& fixture);
inline float MassOf(const Rigidbody2D& rb) { return rb.mass > 0 ? rb.mass : 1.f; }
// The scene's world, or none with an error logged the first time a scene lacks one.
PhysicsWorld* FindWorld(const Component& component, const char* type);

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    static b2Body* BodyOf(const Rigidbody2D& rb) { return static_cast<b2Body*>(rb._body); }
    static b2Fixture* FixtureOf(const Collider& c) { return static_cast<b2Fixture*>(c._fixture); }

    // Bodies and colliders (PhysicsAttachment.cpp).
    void AttachBody(Rigidbody2D& rb);
    void DetachBody(Rigidbody2D& rb);
    void AttachCollider(Collider& c);
    void DetachCollider(Collider& c, std::vector<TouchingPair>& removed);   // removed: its touching pairs
    Rigidbody2D* NearestBody(const Collider& c) const;
    void CreateFixture(Collider& c, b2Body& body);
    void DestroyFixture(Collider& c);
    void NormalizeMass(Rigidbody2D& rb);
    Collider::Placement PlacementOf(const Collider& c) const;

    // Keeping Box2D in step with the scene (PhysicsWorld.cpp).
    void ApplyBodySettings(Rigidbody2D& rb);   // type, rotation lock, gravity scale, mass
    void PushTeleport(Rigidbody2D& rb);
    void SyncBodies();
    void SyncColliders();
    Vec2 CarriedVelocity(const Rigidbody2D& rb, float dt, int depth) const;
    Vec2 MoveThisStep(const Rigidbody2D& rb, float dt) const;
    bool CarriedBy(const Rigidbody2D& rb, const Rigidbody2D& carrier) const;
    void SqueezeOut(float dt);
    void SqueezeOut(Rigidbody2D& rb, const Rigidbody2D& mover, Vec2 move);
    void StartMoves(float dt);
    void SlideMove(Rigidbody2D& rb, Vec2 delta);
    void FinishMoves();
    void WriteBackTransforms();

    // Triggers (TriggerDispatch.cpp).
    void FindTouchingPairs();
    void DispatchTriggers();
    void RemovePairsOf(Collider& c, std::vector<TouchingPair>& removed);
    void DeliverExitsOfDetached(const std::vector<TouchingPair>& removed);

    // Sweeps (PhysicsQueries.cpp); `mask` already excludes what the caller must not see. With
    // `passLeaving`, a shape the body already overlaps counts only if the sweep goes deeper into it.
    int SweepBody(const Rigidbody2D& body, Vec2 direction, float distance, bool useTriggers, LayerMask mask,
                  CastHit* hits, int maxHits, bool passLeaving = false) const;
    // How far the solid shapes of `mover` go along the unit `direction`, up to `distance`, before
    // they run into a solid shape the filter lets through and that their layers collide with. A
    // shape already touched is in the way only if the move goes into it. `blocker` gets it.
    struct ReachFilter {
        const b2Body* only = nullptr;     // this body's shapes alone
        const b2Body* ignore = nullptr;
        bool skipDynamic = false;
    };
    float Reach(const b2Body& mover, Vec2 direction, float distance, const ReachFilter& filter,
                const b2Fixture** blocker = nullptr) const;

    // Bumped wherever Box2D's shapes are made, removed or moved, for OverlapMemo and the grid.
    void ShapesChanged();
    // The overlap queries' index, brought up to where the shapes are now.
    const QueryGrid& Grid() {
        grid.Refresh(colliders, shapesVersion);
        return grid;
    }

    LayerCollisions layers;
    bool refilterPending = false;              // the matrix changed while fixtures existed
    std::unique_ptr<b2World> world;
    std::unique_ptr<LayerContactFilter> contactFilter;
    std::vector<Rigidbody2D*> bodies;          // attached, in order of attachment
    std::vector<Collider*> colliders;          // attached, in order of attachment
    uint64_t shapesVersion = 0;

    std::vector<TouchingPair> touching;        // pairs overlapping after the latest step, sorted
    std::vector<TouchingPair> found;           // this step's pairs, being gathered
    std::vector<TouchingPair> exits;
    std::vector<size_t> enters, stays;         // this step's, as places in `touching`
    // While triggers are dispatched, a pair that leaves stays in `touching` as a gap (both
    // colliders none) until the dispatch ends, so every queued place keeps its pair.
    bool dispatching = false;
    QueryGrid grid;
    std::vector<Collider*> rehome;             // scratch of SyncColliders
    mutable std::vector<Collider*> candidates; // scratch of the queries
    mutable std::vector<CastHit> castHits;     // scratch of the sweeps
    // By kind; a deque, so that a list handed out stays where it is when a later kind is added.
    std::deque<std::vector<Collider*>> sharedResults;
};

// Calls `visit(context, fixture)` for every fixture whose fat box overlaps `box`; a false return stops.
void QueryFixtures(const b2World& world, const b2AABB& box, bool (*visit)(void*, b2Fixture&), void* context);

template <class F>
void QueryFixtures(const b2World& world, const b2AABB& box, F&& f) {
    using Visitor = std::remove_reference_t<F>;
    QueryFixtures(world, box, [](void* c, b2Fixture& fixture) { return (*static_cast<Visitor*>(c))(fixture); }, &f);
}

}  // namespace engine
