/*
 * Advances a damped spring by one step, using a polynomial in place of the exponential decay.
 */
#include "characters/SmoothDamp.h"

#include <algorithm>

namespace tagalong {
namespace {
float Dot3(engine::Vec3 a, engine::Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
}  // namespace

engine::Vec3 SmoothDamp(engine::Vec3 current, engine::Vec3 target, engine::Vec3& rate, float smoothTime, float dt) {
    // The floor keeps the division below finite: a time of 0 gives an omega of 20000.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const engine::Vec3 change = current - target;
    const engine::Vec3 tmp = (rate + change * omega) * dt;
    rate = (rate - tmp * omega) * e;
    engine::Vec3 output = target + (change + tmp) * e;
    // Positive once the output has passed the target: from 0 toward 10, an output of 11 gives 10 *
    // 1.
    if (Dot3(target - current, output - target) > 0) {
        output = target;
        rate = {};
    }
    return output;
}

}  // namespace tagalong
