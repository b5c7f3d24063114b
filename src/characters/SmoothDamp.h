#pragma once
#include "engine/math/Vec.h"

namespace tagalong {

// The critically damped smoother, without a speed limit: moves `current` toward `target` over
// about `smoothTime` seconds, keeping its rate of change in `rate` between calls. It never
// overshoots: past the target it stops there and its rate drops to zero.
engine::Vec3 SmoothDamp(engine::Vec3 current, engine::Vec3 target, engine::Vec3& rate, float smoothTime, float dt);

}  // namespace tagalong
