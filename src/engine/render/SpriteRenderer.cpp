/*
 * Places one sprite in the world and hands it to the renderer as a screen rectangle. Size comes
 * from the sprite and the owner's scale, the corner from the pivot, and sprites that are invisible
 * or out of view are dropped before drawing.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/View.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void SpriteRenderer::ReadFields(Fields& fields) {
    fields.Read("sprite", sprite);
    fields.Read("flipX", flipX);
    fields.Read("color", color);
    Renderable::ReadFields(fields);
}

void SpriteRenderer::DrawWorld(Renderer& renderer, const View& view) {
    if (!sprite || !sprite->texture || color.a == 0) return;
    const SceneObject& object = Owner();
    const Vec3 position = object.Position();
    const Vec3 scale = object.LossyScale();
    const Vec2 size = sprite->WorldSize();
    const float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    // A negative scale mirrors like flipX does; the pivot stays on the position either way.
    const bool mirrored = flipX != (scale.x < 0);
    // With pivot.x 0.25, w 2 and position.x 10, left is 9.5 unmirrored and 8.5 mirrored; the
    // anchor's pixel lands on 10 both times.
    const float pivotX = mirrored ? 1 - sprite->pivot.x : sprite->pivot.x;
    const float left = position.x - pivotX * w, bottom = position.y - sprite->pivot.y * h;
    const RectF dst = view.ToScreen(left, bottom, w, h);
    if (!view.IsVisible(dst)) return;
    renderer.DrawSprite(*sprite, dst, mirrored, color);
}

}  // namespace engine
