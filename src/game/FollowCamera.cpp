/*
 * Moves the camera toward its target plus offset, with the goal first limited to the level bounds.
 * SnapToTarget jumps there; OnFrame covers part of the way. Both keep the camera's z.
 */
#include "game/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace tagalong {

engine::Vec2 FollowCamera::Clamp(engine::Vec2 at) const {
    if (levelMin == levelMax) return at;
    const auto* camera = GetComponent<engine::Camera>();
    engine::RenderSystem* render = GetScene() ? engine::RenderSystem::Of(*GetScene()) : nullptr;
    if (!camera || !render) return at;
    const engine::SizeI output = render->GetRenderer().OutputSize();
    const float halfH = camera->worldHeight / 2;
    const float halfW = output.h > 0 ? halfH * output.w / output.h : halfH;
    auto clampAxis = [](float v, float lo, float hi, float half) {
        // With half = 5, a level from 0 to 30 limits the centre to 5..25, while one from 0 to 8 is
        // too small and is centred at 4.
        return hi - lo <= 2 * half ? (lo + hi) / 2 : std::clamp(v, lo + half, hi - half);
    };
    return {clampAxis(at.x, levelMin.x, levelMax.x, halfW), clampAxis(at.y, levelMin.y, levelMax.y, halfH)};
}

void FollowCamera::SnapToTarget() {
    if (!target) return;
    const engine::Vec2 goal = Clamp(target->Position().xy() + offset);
    Owner().SetPosition({goal.x, goal.y, Owner().Position().z});
}

void FollowCamera::OnFrame() {
    if (!target) return;
    const engine::Vec2 goal = Clamp(target->Position().xy() + offset);
    const engine::Vec3 at = Owner().Position();
    // The exponential makes the easing independent of frame rate: two short frames close the same
    // share of the gap as one of their combined length.
    const float blend = 1 - std::exp(-easing * static_cast<float>(GetScene()->FrameDeltaTime()));
    Owner().SetPosition({at.x + (goal.x - at.x) * blend, at.y + (goal.y - at.y) * blend, at.z});
}

}  // namespace tagalong
