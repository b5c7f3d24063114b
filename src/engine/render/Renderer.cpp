#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/TextCache.h"
#include "engine/render/Texture.h"

namespace engine {

void Renderer::DrawSprite(const Sprite& sprite, const RectF& dst, bool flipX, Color tint) {
    if (!sprite.texture) return;
    DrawTexture(*sprite.texture, sprite.rect, dst, DrawStyle{flipX, tint, sprite.opaque});
}

void Renderer::DrawSpriteFill(const Sprite& sprite, const RectF& dst, float fillAmount, Color tint, FillOrigin origin,
                              bool flipX) {
    const float fill = std::clamp(fillAmount, 0.f, 1.f);
    if (fill <= 0) return;
    if (fill >= 1) {
        DrawSprite(sprite, dst, flipX, tint);
        return;
    }
    // Clipping cuts the bar at a whole screen pixel, finer than any source pixel of the sprite.
    const bool hadClip = HasClip();
    const RectF previous = Clip();
    const float width = dst.w * fill;
    RectF part{origin == FillOrigin::Left ? dst.x : dst.Right() - width, dst.y, width, dst.h};
    const float left = std::max(part.x, previous.x), top = std::max(part.y, previous.y);
    const float right = std::min(part.Right(), previous.Right()), bottom = std::min(part.Bottom(), previous.Bottom());
    if (right <= left || bottom <= top) return;
    RectF clip{left, top, right - left, bottom - top};
    SetClip(&clip);
    DrawSprite(sprite, dst, flipX, tint);
    SetClip(hadClip ? &previous : nullptr);
}

void Renderer::DrawText(TextCache& cache, const Font* font, int pixelSize, std::string_view text, Vec2 topLeft,
                        Color color) {
    const Texture* texture = cache.Render(font, pixelSize, text);
    if (!texture) return;
    DrawTexture(*texture, RectI{0, 0, texture->Width(), texture->Height()},
                RectF{topLeft.x, topLeft.y, float(texture->Width()), float(texture->Height())},
                DrawStyle{false, color, false});
}

}  // namespace engine
