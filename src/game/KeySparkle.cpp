#include "game/KeySparkle.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "game/ClaimKeyCommand.h"

namespace tagalong {

void KeySparkle::ReadFields(engine::Fields& fields) {
    fields.Read("Frames", Frames);
    fields.Read("FrameSeconds", FrameSeconds, DECORATION_SECONDS);
    Renderable::ReadFields(fields);
}

void KeySparkle::OnStart() {
    _key = GetComponent<ClaimKeyCommand>();
    _keySprite = GetComponent<engine::SpriteRenderer>();
}

void KeySparkle::OnPhysicsStep() {
    if (_age >= 0) _age += static_cast<float>(engine::Scene::PHYSICS_STEP);
    Follow();
}

void KeySparkle::Follow() {
    const ClaimKeyCommand* key = _key.Get();
    if (_age < 0 && key && key->IsClaimed()) _age = 0;
}

void KeySparkle::DrawWorld(engine::Renderer& renderer, const engine::View& view) {
    if (!IsSparkling()) return;
    const size_t frame = std::min(Frames.size() - 1, static_cast<size_t>(_age / FrameSeconds));
    const engine::SpriteRenderer* key = _keySprite.Get();
    const engine::Sprite* sprite = _palette.Of(Frames[frame], key ? key->sprite : nullptr);
    if (sprite) DrawAt(renderer, view, *sprite, Owner().Position().xy(), false, engine::Color::White());
}

}  // namespace tagalong
