/*
 * Eases the camera toward its target once per physics step, using the shared follow rule with an
 * optional fixed height.
 */
#include "game/SmoothCamera.h"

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
}

void SmoothCamera::OnPhysicsStep() {
    const engine::SceneObject* followed = target.Get();
    if (!followed) return;
    const engine::Vec3 at = Owner().Position();
    targetPos = SmoothFollow::FollowPoint(at, followed->Position(), sens, static_cast<float>(engine::Scene::PHYSICS_STEP),
                                          interpVelocity);
    // Set after FollowPoint and before Blend, so the height is eased into and the offset still
    // applies: from height 0 with y = 4 and offset.y = 0, this step reaches 1.
    if (blockY) targetPos.y = y;
    Owner().SetPosition(SmoothFollow::Blend(at, targetPos, offset));
}

}  // namespace tagalong
