/*
 * Moves its object along x by the horizontal axis each frame, then uses the same axis value to
 * turn the sprite and trigger the animator, where the object has them.
 */
#include "app/PlaceholderWalker.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"

namespace tagalong {

void PlaceholderWalker::OnFrame() {
    const float direction = engine::Input::GetAxis(engine::Input::HORIZONTAL);
    engine::Vec3 at = Owner().Position();
    // minX must not exceed maxX, as std::clamp requires; with both at their default 0 the object
    // is held at x = 0.
    at.x = std::clamp(at.x + direction * speed * static_cast<float>(GetScene()->FrameDeltaTime()), minX, maxX);
    Owner().SetPosition(at);
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
        // An axis of zero meets neither test, so the sprite keeps its last facing.
        if (direction > 0.01f) sprite->flipX = false;
        else if (direction < 0) sprite->flipX = true;
    }
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger(direction != 0 ? "RunEvent" : "IdleEvent");
}

}  // namespace tagalong
