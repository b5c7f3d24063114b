#pragma once
#include <array>

#include "engine/scene/Layers.h"

namespace engine {

// Which layers collide with which, symmetric; every pair collides until told otherwise. Each
// physics world holds its own.
class LayerCollisions {
public:
    LayerCollisions() { _masks.fill(~0u); }

    bool Collide(int a, int b) const { return IsLayer(a) && IsLayer(b) && (_masks[a] & Layers::Mask(b)) != 0; }
    LayerMask MaskOf(int layer) const { return IsLayer(layer) ? _masks[layer] : 0u; }
    // False when the pair already was as asked, or either is no layer.
    bool Set(int a, int b, bool collide);

private:
    static bool IsLayer(int layer) { return layer >= 0 && layer < Layers::MAX; }
    std::array<LayerMask, Layers::MAX> _masks;
};

}  // namespace engine
