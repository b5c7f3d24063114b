/*
 * Switches a button between two sprites by tracking the character colliders inside its trigger;
 * both trigger handlers update that list first and then call Show.
 */
#include "mechanisms/ButtonLook.h"

#include <algorithm>

#include "characters/Character.h"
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
}

// Reserves room up front to avoid allocating during play; a larger crowd still fits, as the list
// grows.
void ButtonLook::OnCreate() { _pressing.reserve(TYPICAL_CROWD); }

void ButtonLook::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().GetComponent<Character>()) return;
    // Entries are per collider, so a character with two of them inside is listed until both have
    // left.
    _pressing.emplace_back(other);
    Show();
}

void ButtonLook::OnTriggerExit(engine::Collider& other) {
    // No character test is needed here: a collider that was never listed matches nothing.
    std::erase_if(_pressing, [&](const engine::Ref<engine::Collider>& c) { return c == &other; });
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
