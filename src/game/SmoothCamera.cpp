#include "game/SmoothCamera.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "game/SmoothFollow.h"

namespace tagalong {

void SmoothCamera::ReadFields(engine::Fields& fields) {
    fields.Read("minDistance", minDistance);
    fields.Read("followDistance", followDistance);
    fields.Read("offset", offset);
    fields.Read("sens", sens);
    fields.Read("blockY", blockY);
    fields.Read("y", y);
}

void SmoothCamera::OnPhysicsStep() {
    const engine::SceneObject* followed = target.Get();
    if (!followed) return;
    const engine::Vec3 at = Owner().Position();
    targetPos = SmoothFollow::FollowPoint(at, followed->Position(), sens, static_cast<float>(engine::Scene::PHYSICS_STEP),
                                          interpVelocity);
    if (blockY) targetPos.y = y;
    Owner().SetPosition(SmoothFollow::Blend(at, targetPos, offset));
}

}  // namespace tagalong
