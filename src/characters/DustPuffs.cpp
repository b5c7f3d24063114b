#include "characters/DustPuffs.h"

#include <algorithm>

#include "characters/KinematicPlatformController.h"
#include "engine/math/Limits.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"

namespace tagalong {

void DustPuffs::ReadFields(engine::Fields& fields) {
    fields.Read("LandFrames", LandFrames);
    fields.Read("TurnFrames", TurnFrames);
    fields.Read("FrameSeconds", FrameSeconds, DECORATION_SECONDS);
    fields.Read("LandingSpeed", LandingSpeed, engine::limits::SPEED);
    fields.Read("TurnSpeed", TurnSpeed, engine::limits::SPEED);
    Renderable::ReadFields(fields);
}

void DustPuffs::OnStart() {
    _movement = FindMovement(Owner());
    _character = GetComponent<engine::SpriteRenderer>();
}

int DustPuffs::PuffsShowing() const {
    return static_cast<int>(std::count_if(_puffs.begin(), _puffs.end(), [](const Puff& p) { return p.frames; }));
}

float DustPuffs::Lifetime(const Puff& puff) const { return static_cast<float>(puff.frames->size()) * FrameSeconds; }

void DustPuffs::OnPhysicsStep() {
    const float step = static_cast<float>(engine::Scene::PHYSICS_STEP);
    for (Puff& puff : _puffs)
        if (puff.frames && (puff.age += step) >= Lifetime(puff)) puff.frames = nullptr;
    const KinematicPlatformController* movement = _movement.Get();
    if (!movement) return;

    const bool grounded = movement->IsGrounded();
    const engine::Vec2 velocity = movement->GetVelocity();
    if (grounded && !_wasGrounded && _fallSpeed > LandingSpeed) Start(LandFrames, false);
    if (!grounded) _fallSpeed = -velocity.y;
    _wasGrounded = grounded;

    const int heading = !grounded ? 0 : velocity.x > TurnSpeed ? 1 : velocity.x < -TurnSpeed ? -1 : 0;
    if (!grounded || (heading == 0 && ++_slowSteps > TURN_GAP)) {
        _runHeading = 0;
        _runSteps = 0;
    }
    if (heading == 0) return;
    if (heading == -_runHeading && _runSteps >= RUN_STEPS) Start(TurnFrames, _runHeading < 0);
    _runSteps = heading == _runHeading ? _runSteps + 1 : 1;
    _runHeading = heading;
    _slowSteps = 0;
}

void DustPuffs::Start(const std::vector<const engine::Sprite*>& frames, bool mirrored) {
    if (frames.empty()) return;
    Puff* slot = &_puffs[0];
    for (Puff& puff : _puffs) {
        if (!puff.frames) {
            slot = &puff;
            break;
        }
        if (puff.age > slot->age) slot = &puff;
    }
    *slot = {&frames, Owner().Position().xy(), mirrored, 0};
}

void DustPuffs::DrawWorld(engine::Renderer& renderer, const engine::View& view) {
    const engine::SpriteRenderer* character = _character.Get();
    const engine::Sprite* decorated = character ? character->sprite : nullptr;
    for (const Puff& puff : _puffs) {
        if (!puff.frames) continue;
        const auto& frames = *puff.frames;
        const size_t frame = std::min(frames.size() - 1, static_cast<size_t>(puff.age / FrameSeconds));
        const engine::Sprite* sprite = _palette.Of(frames[frame], decorated);
        if (!sprite) continue;
        // Full strength for the first half of its life, then thinning away.
        const float left = 1 - puff.age / Lifetime(puff);
        DrawAt(renderer, view, *sprite, puff.at, puff.mirrored, engine::Color::White().WithAlpha(std::min(1.f, 2 * left)));
    }
}

}  // namespace tagalong
