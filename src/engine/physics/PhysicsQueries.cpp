// Overlap queries and casts. Box2D's broad phase gives candidates from padded bounding boxes;
// every candidate is then tested against its exact shape.
#include <algorithm>
#include <cmath>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/physics/ExactOverlap.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
constexpr float MIN_QUERY_EXTENT = 1e-6f;
constexpr float TOUCH_GAP = 5e-5f;        // a sweep stops this close to the surface it meets
constexpr float RELIABLE_NORMAL_DISTANCE = 1e-3f;
constexpr float GRAZING = 0.2f;           // a move closer than this to along a touching surface slides by it
constexpr int MAX_SWEEP_ITERATIONS = 32;
constexpr size_t MIN_RESULT_CAPACITY = 64;

class FixtureQuery final : public b2QueryCallback {
public:
    FixtureQuery(bool (*visit)(void*, b2Fixture&), void* context) : _visit(visit), _context(context) {}
    bool ReportFixture(b2Fixture* fixture) override { return _visit(_context, *fixture); }

private:
    bool (*_visit)(void*, b2Fixture&);
    void* _context;
};

bool BySerial(const Collider* a, const Collider* b) { return a->Serial() < b->Serial(); }

QueryGrid::Bounds GridBounds(const b2AABB& box) {
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y};
}

// Without `filterLayers`, colliders on every layer are kept, IgnoreQueries too.
void Overlap(const QueryGrid& grid, const b2Shape& shape, const b2Transform& xf, bool filterLayers, LayerMask mask,
             std::vector<Collider*>& out) {
    out.clear();
    // Callers keep their result vector; room for a stack of characters from the first query on
    // means it does not grow a step at a time as stacks build up.
    if (out.capacity() < MIN_RESULT_CAPACITY) out.reserve(MIN_RESULT_CAPACITY);
    mask &= Layers::DefaultQueryMask();
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    const OverlapTester query(shape, xf);
    grid.ForEachMeeting(GridBounds(box), [&](Collider& c, const b2Fixture& f, const QueryGrid::Bounds&) {
        if (filterLayers && (mask & Layers::Mask(c.Owner().Layer())) == 0) return;
        if (query.Overlaps(*f.GetShape(), f.GetBody()->GetTransform())) out.push_back(&c);
    });
    std::sort(out.begin(), out.end(), BySerial);
}

// The box a query asks about: exact, without Box2D's polygon skin.
b2PolygonShape QueryBox(Vec2 size) {
    b2PolygonShape box;
    box.SetAsBox(std::max(std::abs(size.x) * 0.5f, MIN_QUERY_EXTENT), std::max(std::abs(size.y) * 0.5f, MIN_QUERY_EXTENT));
    box.m_radius = 0;
    return box;
}

struct SweepHit {
    float distance = 0;
    b2Vec2 point;
    b2Vec2 normal;
};

// Conservative advancement of `mover` along `direction` (a unit vector) towards `target`. The
// distance between two convex shapes is convex along a straight move, so stepping by gap / closing
// speed never passes the first touch, and once they stop closing they never meet.
bool Sweep(const b2DistanceProxy& mover, const b2Transform& moverXf, const b2DistanceProxy& target,
           const b2Transform& targetXf, b2Vec2 direction, float maxDistance, SweepHit& hit) {
    b2DistanceInput input;
    input.proxyA = mover;
    input.proxyB = target;
    input.transformB = targetXf;
    input.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    const float radii = mover.m_radius + target.m_radius;
    b2Vec2 normal = -direction;   // from the target towards the mover; kept from a reliable distance
    b2Vec2 point = targetXf.p;
    float t = 0;
    for (int i = 0; i < MAX_SWEEP_ITERATIONS; ++i) {
        input.transformA = moverXf;
        input.transformA.p += t * direction;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &input);
        b2Vec2 between = out.pointA - out.pointB;
        const float coreDistance = between.Normalize();
        // Points a hair apart give a poor direction; the previous, farther one is the same feature's.
        if (coreDistance > RELIABLE_NORMAL_DISTANCE) normal = between;
        point = out.pointB + target.m_radius * normal;
        const float gap = coreDistance - radii;
        if (gap <= TOUCH_GAP) {
            hit = {t, point, normal};
            return true;
        }
        const float closing = -b2Dot(direction, normal);
        if (closing <= b2_epsilon) return false;
        t += (gap - 0.5f * TOUCH_GAP) / closing;   // aim just short, never into the surface
        if (t > maxDistance) return false;
    }
    hit = {t, point, normal};   // not converged: report where it safely got to
    return true;
}

// For two boxes that already overlap: the direction of least penetration, from `target` towards
// `mover`. Contacts within Box2D's slop leave resting shapes overlapping by a hair; the sweep's
// own normal is meaningless there.
bool PenetrationNormal(const b2Shape& mover, const b2Transform& moverXf, const b2Shape& target,
                       const b2Transform& targetXf, b2Vec2& normal) {
    if (mover.GetType() != b2Shape::e_polygon || target.GetType() != b2Shape::e_polygon) return false;
    if (!OverlapTester(mover, moverXf).Overlaps(target, targetXf)) return false;
    b2Manifold manifold;
    b2CollidePolygons(&manifold, static_cast<const b2PolygonShape*>(&mover), moverXf,
                      static_cast<const b2PolygonShape*>(&target), targetXf);
    if (manifold.pointCount == 0) return false;
    b2WorldManifold world;
    world.Initialize(&manifold, moverXf, mover.m_radius, targetXf, target.m_radius);
    normal = -world.normal;   // Box2D's points from the first shape to the second
    return true;
}

// Where two solid shapes touch or overlap: the direction from `target` towards `mover`, from the
// cores inside Box2D's skins while those are apart, else from the overlap itself.
bool ContactNormal(const b2Shape& mover, const b2Transform& moverXf, const b2Shape& target,
                   const b2Transform& targetXf, b2Vec2& normal) {
    b2DistanceInput input;
    input.proxyA.Set(&mover, 0);
    input.proxyB.Set(&target, 0);
    input.transformA = moverXf;
    input.transformB = targetXf;
    input.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &input);
    b2Vec2 between = out.pointA - out.pointB;
    if (between.Normalize() > RELIABLE_NORMAL_DISTANCE) {
        normal = between;
        return true;
    }
    return PenetrationNormal(mover, moverXf, target, targetXf, normal);
}

}  // namespace

void QueryFixtures(const b2World& world, const b2AABB& box, bool (*visit)(void*, b2Fixture&), void* context) {
    FixtureQuery query(visit, context);
    world.QueryAABB(&query, box);
}

void PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask,
                              std::vector<Collider*>& out) const {
    ++_queriesMade;
    const b2PolygonShape box = QueryBox(size);
    Overlap(_impl->Grid(), box, b2Transform(ToB2(center), b2Rot(angleDegrees * DEG_TO_RAD)), true, mask, out);
}

void PhysicsWorld::OverlapBoxAnyLayer(Vec2 center, Vec2 size, std::vector<Collider*>& out) const {
    ++_queriesMade;
    const b2PolygonShape box = QueryBox(size);
    Overlap(_impl->Grid(), box, b2Transform(ToB2(center), b2Rot(0)), false, 0, out);
}

void PhysicsWorld::OverlapBoxPair(Vec2 centerA, Vec2 centerB, Vec2 size, LayerMask mask, std::vector<Collider*>& outA,
                                  std::vector<Collider*>& outB) const {
    ++_queriesMade;
    const b2PolygonShape box = QueryBox(size);
    const b2Transform xfA(ToB2(centerA), b2Rot(0)), xfB(ToB2(centerB), b2Rot(0));
    b2AABB boundsA, boundsB, both;
    box.ComputeAABB(&boundsA, xfA, 0);
    box.ComputeAABB(&boundsB, xfB, 0);
    both.Combine(boundsA, boundsB);
    const OverlapTester testerA(box, xfA), testerB(box, xfB);
    for (std::vector<Collider*>* out : {&outA, &outB}) {
        out->clear();
        if (out->capacity() < MIN_RESULT_CAPACITY) out->reserve(MIN_RESULT_CAPACITY);
    }
    mask &= Layers::DefaultQueryMask();
    const QueryGrid::Bounds gridA = GridBounds(boundsA), gridB = GridBounds(boundsB);
    _impl->Grid().ForEachMeeting(GridBounds(both), [&](Collider& c, const b2Fixture& f, const QueryGrid::Bounds& bounds) {
        if ((mask & Layers::Mask(c.Owner().Layer())) == 0) return;
        const b2Transform& xf = f.GetBody()->GetTransform();
        if (BoundsMeet(bounds, gridA) && testerA.Overlaps(*f.GetShape(), xf)) outA.push_back(&c);
        if (BoundsMeet(bounds, gridB) && testerB.Overlaps(*f.GetShape(), xf)) outB.push_back(&c);
    });
    std::sort(outA.begin(), outA.end(), BySerial);
    std::sort(outB.begin(), outB.end(), BySerial);
}

void PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask, std::vector<Collider*>& out) const {
    ++_queriesMade;
    b2CircleShape circle;
    circle.m_radius = std::max(std::abs(radius), MIN_QUERY_EXTENT);
    b2Transform xf;
    xf.Set(ToB2(center), 0);
    Overlap(_impl->Grid(), circle, xf, true, mask, out);
}

int PhysicsWorld::Cast(const Rigidbody2D& body, Vec2 direction, float distance, const ContactFilter& filter,
                       CastHit* hits, int maxHits) const {
    ++_queriesMade;
    const LayerMask mask = (filter.useLayerMask ? filter.layerMask : ~0u) & Layers::DefaultQueryMask();
    return _impl->SweepBody(body, direction, distance, filter.useTriggers, mask, hits, maxHits);
}

namespace {
// The box a shape covers on its way from where it stands over `distance` along `dir`.
b2AABB SweptBox(const b2Fixture& f, const b2Transform& xf, b2Vec2 dir, float distance) {
    b2AABB start;
    f.GetShape()->ComputeAABB(&start, xf, 0);
    b2AABB swept;
    swept.lowerBound = b2Min(start.lowerBound, start.lowerBound + distance * dir);
    swept.upperBound = b2Max(start.upperBound, start.upperBound + distance * dir);
    return swept;
}
}  // namespace

int PhysicsWorld::Impl::SweepBody(const Rigidbody2D& rb, Vec2 direction, float distance, bool useTriggers,
                                  LayerMask mask, CastHit* hits, int maxHits, bool passLeaving) const {
    const b2Body* body = BodyOf(rb);
    const Vec2 unit = direction.Normalized();
    if (!body || !hits || maxHits <= 0 || !(distance >= 0) || unit == Vec2{}) return 0;
    const b2Vec2 dir = ToB2(unit);
    const b2Transform& xf = body->GetTransform();
    castHits.clear();
    if (castHits.capacity() < MIN_RESULT_CAPACITY) castHits.reserve(MIN_RESULT_CAPACITY);
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        const b2AABB swept = SweptBox(*f, xf, dir, distance);
        b2Vec2 moverOutline[b2_maxPolygonVertices];
        const b2DistanceProxy mover = ExactProxy(*f->GetShape(), moverOutline);
        QueryFixtures(*world, swept, [&](b2Fixture& g) {
            if (g.GetBody() == body) return true;
            if (g.IsSensor() && !useTriggers) return true;
            Collider* other = ColliderOf(g);
            if ((mask & Layers::Mask(other->Owner().Layer())) == 0) return true;
            if (passLeaving) {
                b2Vec2 normal;
                if (PenetrationNormal(*f->GetShape(), xf, *g.GetShape(), g.GetBody()->GetTransform(), normal)) {
                    if (b2Dot(normal, dir) < 0) castHits.push_back({other, ToVec(xf.p), ToVec(normal), 0});
                    return true;
                }
            }
            b2Vec2 targetOutline[b2_maxPolygonVertices];
            const b2DistanceProxy target = ExactProxy(*g.GetShape(), targetOutline);
            SweepHit hit;
            if (Sweep(mover, xf, target, g.GetBody()->GetTransform(), dir, distance, hit))
                castHits.push_back({other, ToVec(hit.point), ToVec(hit.normal), hit.distance});
            return true;
        });
    }
    std::sort(castHits.begin(), castHits.end(), [](const CastHit& a, const CastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->Serial() < b.collider->Serial();
    });
    int count = 0;
    for (const CastHit& h : castHits) {
        if (count == maxHits) break;
        // One hit per collider, the nearest, even when several of the body's shapes reach it.
        if (std::any_of(hits, hits + count, [&](const CastHit& k) { return k.collider == h.collider; })) continue;
        hits[count++] = h;
    }
    return count;
}

}  // namespace engine

namespace engine {

float PhysicsWorld::Impl::Reach(const b2Body& mover, Vec2 direction, float distance, const ReachFilter& filter,
                                const b2Fixture** blocker) const {
    const b2Vec2 dir = ToB2(direction);
    const b2Transform& xf = mover.GetTransform();
    float reach = distance;
    for (const b2Fixture* f = mover.GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        const int layer = ColliderOf(*f)->Owner().Layer();
        const b2AABB swept = SweptBox(*f, xf, dir, distance);
        b2Vec2 moverOutline[b2_maxPolygonVertices];
        const b2DistanceProxy moverProxy = ExactProxy(*f->GetShape(), moverOutline);
        QueryFixtures(*world, swept, [&](b2Fixture& g) {
            const b2Body* other = g.GetBody();
            if (other == &mover || g.IsSensor()) return true;
            if (filter.only && other != filter.only) return true;
            if (other == filter.ignore || (filter.skipDynamic && other->GetType() == b2_dynamicBody)) return true;
            if (!layers.Collide(layer, ColliderOf(g)->Owner().Layer())) return true;
            const b2Transform& otherXf = other->GetTransform();
            b2Vec2 targetOutline[b2_maxPolygonVertices];
            const b2DistanceProxy targetProxy = ExactProxy(*g.GetShape(), targetOutline);
            b2DistanceInput input;
            input.proxyA = moverProxy;
            input.proxyB = targetProxy;
            input.transformA = xf;
            input.transformB = otherXf;
            input.useRadii = false;
            b2SimplexCache cache;
            cache.count = 0;
            b2DistanceOutput apart;
            b2Distance(&apart, &cache, &input);
            if (apart.distance <= TOUCH_GAP) {
                // Touching already: in the way only when the move goes into it, not along or off it.
                b2Vec2 normal;
                if (ContactNormal(*f->GetShape(), xf, *g.GetShape(), otherXf, normal) &&
                    b2Dot(normal, dir) < -GRAZING) {
                    reach = 0;
                    if (blocker) *blocker = &g;
                }
                return true;
            }
            SweepHit hit;
            if (Sweep(moverProxy, xf, targetProxy, otherXf, dir, reach, hit) && hit.distance < reach) {
                reach = hit.distance;
                if (blocker) *blocker = &g;
            }
            return true;
        });
    }
    return reach;
}

}  // namespace engine
