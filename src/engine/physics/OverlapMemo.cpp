#include "engine/physics/OverlapMemo.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
constexpr size_t INITIAL_CAPACITY = 64;   // as the world's own query results start with
}  // namespace

OverlapMemo::OverlapMemo() { _met.reserve(INITIAL_CAPACITY); }

bool OverlapMemo::IsCurrent(const PhysicsWorld& world, Vec2 center, Vec2 size) const {
    return world.ShapesVersion() == _shapesVersion && center == _center && size == _size;
}

void OverlapMemo::Refresh(const PhysicsWorld& world, Vec2 center, Vec2 size) {
    if (IsCurrent(world, center, size)) return;
    world.OverlapBoxAnyLayer(center, size, _met);
    _shapesVersion = world.ShapesVersion();
    _center = center;
    _size = size;
}

void OverlapMemo::RefreshTogether(const PhysicsWorld& world, const Ask* asks, size_t count) {
    constexpr size_t MAX_ASKS = 4;
    UprightBox stale[MAX_ASKS];
    size_t staleCount = 0;
    for (size_t i = 0; i < count; ++i) {
        const Ask& a = asks[i];
        if (a.memo->IsCurrent(world, a.center, a.size)) continue;
        if (staleCount == MAX_ASKS) {   // more than a walk takes: the rest on their own
            a.memo->Refresh(world, a.center, a.size);
            continue;
        }
        stale[staleCount++] = {a.center, a.size, &a.memo->_met};
        a.memo->_shapesVersion = world.ShapesVersion();
        a.memo->_center = a.center;
        a.memo->_size = a.size;
    }
    if (staleCount == 1) world.OverlapBoxAnyLayer(stale[0].center, stale[0].size, *stale[0].out);
    else world.OverlapBoxesAnyLayer(stale, staleCount);
}

void OverlapMemo::Collect(const PhysicsWorld& world, Vec2 center, Vec2 size, LayerMask mask,
                          std::vector<Collider*>& out) {
    Refresh(world, center, size);
    mask &= Layers::DefaultQueryMask();
    out.clear();
    if (out.capacity() < INITIAL_CAPACITY) out.reserve(INITIAL_CAPACITY);
    for (Collider* c : _met)
        if (mask & LayerMaskOf(*c)) out.push_back(c);
}

LayerMask OverlapMemo::LayerMaskOf(const Collider& c) { return Layers::Mask(c.Owner().Layer()); }

}  // namespace engine
