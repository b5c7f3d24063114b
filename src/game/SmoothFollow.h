#pragma once
#include "engine/math/Vec.h"

namespace tagalong {

// The step rule the camera and the followers share, once per physics step: the follow point lies
// toward the target at a speed proportional to the distance; the follower then blends a quarter of
// the way toward that point plus its offset. The offset is added anew on every step, so a follower of
// a still target rests at target + offset / (sensitivity x dt), not at target + offset.
namespace SmoothFollow {

constexpr float BLEND = 0.25f;

// The follow point of this step from `at` toward `target` (depth difference taken as 0); writes the
// speed (distance x sensitivity) to `interpVelocity`.
inline engine::Vec3 FollowPoint(engine::Vec3 at, engine::Vec3 target, int sensitivity, float dt, float& interpVelocity) {
    const engine::Vec3 d{target.x - at.x, target.y - at.y, 0};
    const float m = engine::Vec2{d.x, d.y}.Length();
    interpVelocity = m * static_cast<float>(sensitivity);
    const engine::Vec3 u = m > 0.00001f ? d * (1 / m) : engine::Vec3{};
    return at + u * (interpVelocity * dt);
}

inline engine::Vec3 Blend(engine::Vec3 at, engine::Vec3 followPoint, engine::Vec3 offset) {
    return at + (followPoint + offset - at) * BLEND;
}

}  // namespace SmoothFollow
}  // namespace tagalong
