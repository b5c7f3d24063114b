#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class PhysicsWorld;

// One upright overlap box that is asked again and again, e.g. the box over a character's head,
// which every character standing on it and the character itself test each step. While nothing the
// world's shapes could report has changed, the same box gets the colliders it met last time
// without another walk of the broad phase. The layer mask is applied afresh on every call, so a
// collider moved to another layer is seen at once, as OverlapBox sees it.
class OverlapMemo {
public:
    OverlapMemo();   // with room for a pile of characters, so a first ask mid-level allocates nothing

    // The first of the colliders OverlapBox(center, size, 0, mask, ...) reports now, in its order,
    // for which `wanted(collider)` is true; none if there is none.
    template <class Wanted>
    Collider* FindFirst(const PhysicsWorld& world, Vec2 center, Vec2 size, LayerMask mask, Wanted wanted) {
        Refresh(world, center, size);
        mask &= Layers::DefaultQueryMask();
        for (Collider* c : _met)
            if ((mask & LayerMaskOf(*c)) && wanted(*c)) return c;
        return nullptr;
    }

private:
    void Refresh(const PhysicsWorld& world, Vec2 center, Vec2 size);
    static LayerMask LayerMaskOf(const Collider& c) { return Layers::Mask(c.Owner().Layer()); }   // per collider met: inline

    uint64_t _shapesVersion = 0;       // of the world when `_met` was found; 0: never
    Vec2 _center;
    Vec2 _size;
    std::vector<Collider*> _met;       // every collider the box met, whatever its layer, in creation order
};

}  // namespace engine
