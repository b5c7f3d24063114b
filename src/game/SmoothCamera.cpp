#include "game/SmoothCamera.h"

#include <algorithm>

#include "characters/KinematicPlatformController.h"
#include "engine/math/Limits.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "game/SmoothFollow.h"

namespace tagalong {

void SmoothCamera::ReadFields(engine::Fields& fields) {
    fields.Read("minDistance", minDistance, engine::limits::DISTANCE);
    fields.Read("followDistance", followDistance, engine::limits::DISTANCE);
    fields.Read("offset", offset, engine::limits::OFFSET);
    fields.Read("sens", sens, {0, 1000});
    fields.Read("blockY", blockY);
    fields.Read("y", y, engine::limits::POSITION);
    fields.Read("deadZoneUp", deadZoneUp, engine::limits::SIZE);
    fields.Read("deadZoneDown", deadZoneDown, engine::limits::SIZE);
    fields.Read("lookAhead", lookAhead, engine::limits::SIZE);
    fields.Read("lookAheadSpeed", lookAheadSpeed, engine::limits::SPEED);
}

void SmoothCamera::SetTarget(engine::SceneObject* newTarget) {
    target = newTarget;
    _feet = newTarget ? newTarget->GetComponent<KinematicPlatformController>() : nullptr;
    // A new target starts where it stands: no lead, aimed at its own height.
    const engine::Vec3 at = newTarget ? newTarget->Position() : engine::Vec3{};
    _lastX = at.x;
    _leadGoal = _lead = 0;
    _aimY = at.y;
}

void SmoothCamera::SetBounds(const engine::WorldRect& bounds) {
    if (auto* camera = Owner().GetComponent<engine::Camera>()) camera->bounds = bounds;
}

engine::Vec3 SmoothCamera::Aim(engine::Vec3 followed, float dt) {
    const float speed = (followed.x - _lastX) / dt;
    _lastX = followed.x;
    if (speed >= RUNNING_SPEED) _leadGoal = lookAhead;
    if (speed <= -RUNNING_SPEED) _leadGoal = -lookAhead;
    const float most = lookAheadSpeed * dt;
    _lead += std::clamp(_leadGoal - _lead, -most, most);
    const KinematicPlatformController* feet = _feet.Get();
    // Just off the ground a jump still reads as grounded; it is rising under its own speed.
    if (!feet || (feet->IsGrounded() && feet->GetVelocity().y <= 0)) _aimY = followed.y;
    if (followed.y > _aimY + deadZoneUp) _aimY = followed.y - deadZoneUp;
    if (followed.y < _aimY - deadZoneDown) _aimY = followed.y + deadZoneDown;
    return {followed.x + _lead, _aimY, followed.z};
}

void SmoothCamera::OnPhysicsStep() {
    const engine::SceneObject* followed = target.Get();
    if (!followed) return;
    const float dt = static_cast<float>(engine::Scene::PHYSICS_STEP);
    const engine::Vec3 at = Owner().Position();
    targetPos = SmoothFollow::FollowPoint(at, Aim(followed->Position(), dt), sens, dt, interpVelocity);
    if (blockY) targetPos.y = y;
    Owner().SetPosition(SmoothFollow::Blend(at, targetPos, offset));
}

}  // namespace tagalong
