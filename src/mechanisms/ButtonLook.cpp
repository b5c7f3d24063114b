#include "mechanisms/ButtonLook.h"

#include <algorithm>

#include "characters/Character.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Sounds.h"
#include "engine/physics/Collider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"

namespace tagalong {

namespace {
constexpr size_t TYPICAL_CROWD = 8;   // the player and a row of bots
}

void ButtonLook::ReadFields(engine::Fields& fields) {
    fields.Read("Renderer", Renderer);
    fields.Read("NonPressedSprite", NonPressedSprite);
    fields.Read("PressedSprite", PressedSprite);
    fields.Read("PressSound", PressSound);
    fields.Read("ReleaseSound", ReleaseSound);
}

// Reserves room up front to avoid allocating during play; a larger crowd still fits, as the list
// grows.
void ButtonLook::OnCreate() { _pressing.reserve(TYPICAL_CROWD); }

void ButtonLook::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().GetComponent<Character>()) return;
    const bool wasPressed = IsPressed();
    _pressing.emplace_back(other);
    if (!wasPressed) engine::PlaySoundAt(*this, PressSound);
    Show();
}

void ButtonLook::OnTriggerExit(engine::Collider& other) {
    const bool wasPressed = IsPressed();
    std::erase_if(_pressing, [&](const engine::Ref<engine::Collider>& c) { return c == &other; });
    if (wasPressed && !IsPressed()) engine::PlaySoundAt(*this, ReleaseSound);
    Show();
}

void ButtonLook::Show() {
    engine::SpriteRenderer* renderer = Renderer.Get();
    if (!renderer) return;
    const engine::Sprite* face = IsPressed() ? PressedSprite : NonPressedSprite;
    // A missing sprite leaves the current picture in place.
    if (face) renderer->sprite = face;
}

}  // namespace tagalong
