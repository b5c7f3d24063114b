#pragma once
#include <string>

#include "engine/math/Range.h"
#include "engine/math/Vec.h"
#include "engine/render/Color.h"

namespace engine {
class Renderer;
class SceneObject;
class Texture;
struct Sprite;
struct View;
}  // namespace engine

namespace tagalong {

class KinematicPlatformController;

// A frame time or a fade of a decoration: never none, which would end it before it shows.
inline constexpr engine::Range DECORATION_SECONDS{0.001, 10};

// Shows a decoration's drawing in the palette of the sprite it decorates, so the dust of a night
// character, the burst of a night key and the frames of a night door take the night look from what
// they decorate, with no theme table of their own.
class PaletteMatch {
public:
    // `drawing` in the palette `decorated` is drawn in; `drawing` itself when its file lacks it.
    const engine::Sprite* Of(const engine::Sprite* drawing, const engine::Sprite* decorated);

private:
    const engine::Texture* _atlas = nullptr;   // every palette has its own atlas: looked up again on a change
    std::string _palette;
};

// Draws `sprite` at its own size with its pivot on the world point `at`.
void DrawAt(engine::Renderer& renderer, const engine::View& view, const engine::Sprite& sprite, engine::Vec2 at,
            bool mirrored, engine::Color tint);

// The movement core of the character `object` belongs to: on it or on a parent.
const KinematicPlatformController* FindMovement(const engine::SceneObject& object);

}  // namespace tagalong
