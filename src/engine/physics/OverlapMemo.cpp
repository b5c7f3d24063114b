#include "engine/physics/OverlapMemo.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
constexpr size_t INITIAL_CAPACITY = 64;   // as the world's own query results start with
}  // namespace

OverlapMemo::OverlapMemo() { _met.reserve(INITIAL_CAPACITY); }

void OverlapMemo::Refresh(const PhysicsWorld& world, Vec2 center, Vec2 size) {
    if (world.ShapesVersion() == _shapesVersion && center == _center && size == _size) return;
    world.OverlapBoxAnyLayer(center, size, _met);
    _shapesVersion = world.ShapesVersion();
    _center = center;
    _size = size;
}

}  // namespace engine
