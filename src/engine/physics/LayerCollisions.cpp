// The layer collision matrix, shared by every world of the process.
#include <array>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {
namespace {

// masks[a] holds Mask(b) when layers a and b collide, and the setter writes both directions to
// keep the table symmetric. Every bit starts set, so all pairs collide by default.
struct LayerCollisions {
    std::array<LayerMask, Layers::MAX> masks;
    uint64_t version = 1;
    LayerCollisions() { masks.fill(~0u); }
};

LayerCollisions& Matrix() {
    static LayerCollisions matrix;
    return matrix;
}

bool IsLayer(int layer) { return layer >= 0 && layer < Layers::MAX; }

}  // namespace

uint64_t LayerCollisionsVersion() { return Matrix().version; }

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (!IsLayer(a) || !IsLayer(b)) return;
    LayerCollisions& m = Matrix();
    const LayerMask beforeA = m.masks[a], beforeB = m.masks[b];
    if (collide) {
        m.masks[a] |= Layers::Mask(b);
        m.masks[b] |= Layers::Mask(a);
    } else {
        m.masks[a] &= ~Layers::Mask(b);
        m.masks[b] &= ~Layers::Mask(a);
    }
    // Setting a pair to what it already is leaves the version alone, so only a real change shows
    // up in it.
    if (m.masks[a] != beforeA || m.masks[b] != beforeB) ++m.version;
}

bool PhysicsWorld::LayersCollide(int a, int b) {
    return IsLayer(a) && IsLayer(b) && (Matrix().masks[a] & Layers::Mask(b)) != 0;
}

// A number outside the layer range collides with nothing.
LayerMask PhysicsWorld::CollisionMask(int layer) { return IsLayer(layer) ? Matrix().masks[layer] : 0u; }

void PhysicsWorld::ResetLayerCollisions() {
    Matrix().masks.fill(~0u);
    // Raised even when the matrix was already full, unlike in SetLayersCollide.
    ++Matrix().version;
}

}  // namespace engine
