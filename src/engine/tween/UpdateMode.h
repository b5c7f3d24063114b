#pragma once
#include <cstdint>

namespace engine {

// When a tween advances: with every rendered frame (by the frame's time), or with every fixed
// physics step (by the step's length, before the world step, so that bodies it moves travel
// during that step).
enum class TweenUpdate : uint8_t { Frame, PhysicsStep };

struct UpdateMode {
    TweenUpdate update = TweenUpdate::Frame;
    bool ignoreTimeScale = false;   // real time: the tweens' time scale does not apply
    bool operator==(const UpdateMode&) const = default;
};

}  // namespace engine
