#pragma once
#include <cstdint>

namespace engine {

// A slot of the tween pool and its generation: once the tween ends, the slot's generation moves
// on, so an old handle finds nothing and every call through it does nothing.
struct TweenHandle {
    uint32_t index = 0;        // 0 is never a tween
    uint32_t generation = 0;
    bool operator==(const TweenHandle&) const = default;
};

}  // namespace engine
