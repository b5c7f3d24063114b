#include "game/DoorLook.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "game/DoorController.h"

namespace tagalong {

namespace {
constexpr float PULSE_DEPTH = 0.25f;   // the glow breathes between 75 % and full
}

void DoorLook::ReadFields(engine::Fields& fields) {
    fields.Read("OpeningFrames", OpeningFrames);
    fields.Read("FrameSeconds", FrameSeconds, DECORATION_SECONDS);
    fields.Read("Glow", Glow);
    fields.Read("GlowSeconds", GlowSeconds, DECORATION_SECONDS);
    fields.Read("PulseSeconds", PulseSeconds, DECORATION_SECONDS);
    Renderable::ReadFields(fields);
}

void DoorLook::OnStart() {
    _door = GetComponent<DoorController>();
    _renderer = GetComponent<engine::SpriteRenderer>();
}

void DoorLook::OnPhysicsStep() {
    const float step = static_cast<float>(engine::Scene::PHYSICS_STEP);
    if (_isOpen) _age += step;
    Follow();
    const engine::SpriteRenderer* renderer = _renderer.Get();
    const bool lit = _isOpen && renderer && renderer->sprite &&
                     (renderer->sprite == _openSprite || renderer->sprite == _shown);
    _glow = std::clamp(_glow + (lit ? step : -step) / GlowSeconds, 0.f, 1.f);
}

void DoorLook::Follow() {
    const DoorController* door = _door.Get();
    engine::SpriteRenderer* renderer = _renderer.Get();
    if (!door || !renderer) return;
    if (!_isOpen && door->IsOpen()) {
        _isOpen = true;
        _opening = !OpeningFrames.empty();
        _openSprite = renderer->sprite;
        _shown = nullptr;
        _age = 0;
    }
    if (_opening) PlayFrames(*renderer);
}

void DoorLook::PlayFrames(engine::SpriteRenderer& renderer) {
    // Another hand changed the sprite since the last frame: its picture stays.
    if (_shown && renderer.sprite != _shown) {
        _opening = false;
        return;
    }
    const size_t frame = static_cast<size_t>(_age / FrameSeconds);
    if (frame >= OpeningFrames.size()) {
        renderer.sprite = _openSprite;
        _opening = false;
        return;
    }
    _shown = _palette.Of(OpeningFrames[frame], _openSprite);
    renderer.sprite = _shown;
}

void DoorLook::DrawWorld(engine::Renderer& renderer, const engine::View& view) {
    if (_glow <= 0 || !Glow) return;
    const float phase = 2 * std::numbers::pi_v<float> * _age / PulseSeconds;
    const float strength = _glow * (1 - PULSE_DEPTH * 0.5f * (1 - std::cos(phase)));
    const engine::Sprite* sprite = _palette.Of(Glow, _openSprite);
    if (sprite) DrawAt(renderer, view, *sprite, Owner().Position().xy(), false, engine::Color::White().WithAlpha(strength));
}

}  // namespace tagalong
