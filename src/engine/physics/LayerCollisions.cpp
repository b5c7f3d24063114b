#include "engine/physics/LayerCollisions.h"

namespace engine {

bool LayerCollisions::Set(int a, int b, bool collide) {
    if (!IsLayer(a) || !IsLayer(b)) return false;
    const LayerMask beforeA = _masks[a], beforeB = _masks[b];
    if (collide) {
        _masks[a] |= Layers::Mask(b);
        _masks[b] |= Layers::Mask(a);
    } else {
        _masks[a] &= ~Layers::Mask(b);
        _masks[b] &= ~Layers::Mask(a);
    }
    return _masks[a] != beforeA || _masks[b] != beforeB;
}

}  // namespace engine
