#pragma once
#include <cstdint>

namespace engine {

// How a tween's progress maps to its value. OutQuad starts fast and settles gently; it is the
// default, so every move and fade of the game eases out unless it asks otherwise.
enum class Ease : uint8_t { Linear, OutQuad };

// The eased value of progress `t` (0 to 1): Linear is t, OutQuad is t * (2 - t).
float Evaluate(Ease ease, float t);

}  // namespace engine
