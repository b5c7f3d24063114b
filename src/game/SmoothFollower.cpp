/*
 * Runs the shared follow rule for one object on each physics step, starting from its position
 * before the move; at the default sensitivity of 0 the target's distance adds no movement.
 */
#include "game/SmoothFollower.h"

#include "engine/scene/Scene.h"
#include "game/SmoothFollow.h"

namespace tagalong {

void SmoothFollower::OnPhysicsStep() {
    const engine::SceneObject* followed = _target.Get();
    if (!followed) return;
    const engine::Vec3 at = Owner().Position();
    _targetPos = SmoothFollow::FollowPoint(at, followed->Position(), _sensitivity,
                                           static_cast<float>(engine::Scene::PHYSICS_STEP), _interpVelocity);
    Owner().SetPosition(SmoothFollow::Blend(at, _targetPos, _offset));
}

}  // namespace tagalong
