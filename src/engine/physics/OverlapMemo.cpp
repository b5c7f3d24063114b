#include "engine/physics/OverlapMemo.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {

const std::vector<Collider*>& OverlapMemo::OverlapBox(const PhysicsWorld& world, Vec2 center, Vec2 size,
                                                      LayerMask mask) {
    if (world.ShapesVersion() != _shapesVersion || center != _center || size != _size) {
        world.OverlapBoxAnyLayer(center, size, _met);
        _shapesVersion = world.ShapesVersion();
        _center = center;
        _size = size;
    }
    // Filtering keeps the order of creation the query sorted them in.
    mask &= Layers::DefaultQueryMask();
    _result.clear();
    for (Collider* c : _met)
        if (mask & Layers::Mask(c->Owner().Layer())) _result.push_back(c);
    return _result;
}

}  // namespace engine
