#include "characters/SquashStretch.h"

#include <algorithm>
#include <cmath>

#include "characters/Decoration.h"
#include "characters/KinematicPlatformController.h"
#include "engine/math/Limits.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"

namespace tagalong {

namespace {
constexpr engine::Range AMOUNT{0, 0.9};

// `scale` rounded to whole pixels of a side `pixels` long (never to none).
float WholePixels(float scale, int pixels) {
    if (pixels <= 0) return scale;
    return std::max(1.f, std::round(scale * static_cast<float>(pixels))) / static_cast<float>(pixels);
}
}  // namespace

void SquashStretch::ReadFields(engine::Fields& fields) {
    fields.Read("Stretch", Stretch, AMOUNT);
    fields.Read("Squash", Squash, AMOUNT);
    fields.Read("Seconds", Seconds, DECORATION_SECONDS);
    fields.Read("LandingSpeed", LandingSpeed, engine::limits::SPEED);
}

void SquashStretch::OnStart() {
    _movement = FindMovement(Owner());
    _sprite = GetComponent<engine::SpriteRenderer>();
    _restScale = Owner().LocalScale();
}

void SquashStretch::OnPhysicsStep() {
    const KinematicPlatformController* movement = _movement.Get();
    if (!movement) return;
    const bool grounded = movement->IsGrounded();
    const engine::Vec2 velocity = movement->GetVelocity();
    if (grounded && !_wasGrounded && _fallSpeed > LandingSpeed) {
        _amount = -Squash;
        _age = 0;
    } else if (!grounded && _wasGrounded && velocity.y > 0) {
        _amount = Stretch;
        _age = 0;
    }
    if (!grounded) _fallSpeed = -velocity.y;
    _wasGrounded = grounded;
    if (_amount == 0) return;
    _age += static_cast<float>(engine::Scene::PHYSICS_STEP);
    if (_age >= Seconds) _amount = 0;
    Show();
}

void SquashStretch::Show() {
    if (_amount == 0) {
        Owner().SetLocalScale(_restScale);
        return;
    }
    // Springs back fast at first, then eases into the rest size.
    const float left = 1 - _age / Seconds;
    const float share = _amount * left * left;
    const engine::SpriteRenderer* renderer = _sprite.Get();
    const engine::Sprite* sprite = renderer ? renderer->sprite : nullptr;
    const int width = sprite ? sprite->rect.w : 0, height = sprite ? sprite->rect.h : 0;
    Owner().SetLocalScale({_restScale.x * WholePixels(1 - share, width), _restScale.y * WholePixels(1 + share, height),
                           _restScale.z});
}

}  // namespace tagalong
