#pragma once
#include "engine/math/Vec.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace tagalong {

// Keeps the camera on a target, a little above it, easing in every frame, and never shows past the
// edges of the level when the level is at least as big as the picture.
class FollowCamera : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    engine::Vec2 offset{0, 1.5f};
    float easing = 8;                       // per second: how fast the camera closes the gap
    engine::Vec2 levelMin, levelMax;        // the level's world bounds; equal means none

    void SnapToTarget();

protected:
    void OnFrame() override;

private:
    engine::Vec2 Clamp(engine::Vec2 at) const;
};

}  // namespace tagalong
