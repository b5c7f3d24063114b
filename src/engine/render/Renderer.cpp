#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/TextCache.h"
#include "engine/render/Texture.h"

namespace engine {

void Renderer::DrawSprite(const Sprite& sprite, const RectF& dst, bool flipX, Color tint, bool flipY) {
    if (!sprite.texture) return;
    DrawTexture(*sprite.texture, sprite.rect, dst, DrawStyle{flipX, tint, sprite.opaque, flipY});
}

void Renderer::DrawSpriteFill(const Sprite& sprite, const RectF& dst, float fillAmount, Color tint, FillOrigin origin,
                              bool flipX) {
    const float fill = std::clamp(fillAmount, 0.f, 1.f);
    if (fill <= 0 || !sprite.texture || sprite.rect.w <= 0) return;
    if (fill >= 1) {
        DrawSprite(sprite, dst, flipX, tint);
        return;
    }
    // The shown part is cut out of the source as whole columns plus the partly covered columns at
    // its ends, each stretched to its share of the screen. Clipping one stretched draw instead
    // loses a part narrower than half a source pixel, so a bar of a few pixels would stay empty.
    const RectI& src = sprite.rect;
    const float columns = float(src.w);
    const float columnWidth = dst.w / columns;
    // The shown span in columns as seen on screen, then the same span in the source's columns.
    const float shownFrom = origin == FillOrigin::Left ? 0 : columns * (1 - fill);
    const float shownTo = origin == FillOrigin::Left ? columns * fill : columns;
    const float from = flipX ? columns - shownTo : shownFrom;
    const float to = flipX ? columns - shownFrom : shownTo;
    const DrawStyle style{flipX, tint, sprite.opaque};
    // Screen edges rounded once from source positions, so neighbouring pieces meet exactly.
    auto screenX = [&](float column) { return std::round(dst.x + (flipX ? columns - column : column) * columnWidth); };
    auto piece = [&](int column, int count, float start, float end) {
        const float x0 = screenX(start), x1 = screenX(end);
        const float left = std::min(x0, x1), width = std::abs(x1 - x0);
        if (width > 0) DrawTexture(*sprite.texture, {src.x + column, src.y, count, src.h}, {left, dst.y, width, dst.h}, style);
    };
    const float firstWhole = std::ceil(from), lastWhole = std::floor(to);
    if (from < firstWhole) piece(int(std::floor(from)), 1, from, std::min(firstWhole, to));
    if (lastWhole > firstWhole) piece(int(firstWhole), int(lastWhole - firstWhole), firstWhole, lastWhole);
    if (to > lastWhole && lastWhole >= firstWhole) piece(int(lastWhole), 1, lastWhole, to);
}

void Renderer::DrawSpriteSliced(const Sprite& sprite, const RectF& dst, Insets border, float borderScale, Color tint) {
    if (!sprite.texture || dst.w <= 0 || dst.h <= 0) return;
    const RectI& r = sprite.rect;
    const int l = std::clamp(border.left, 0, r.w), rt = std::clamp(border.right, 0, r.w - l);
    const int t = std::clamp(border.top, 0, r.h), b = std::clamp(border.bottom, 0, r.h - t);
    // Screen sizes of the borders, shrunk together when they would overlap.
    float left = l * borderScale, right = rt * borderScale, top = t * borderScale, bottom = b * borderScale;
    if (left + right > dst.w) {
        const float k = dst.w / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > dst.h) {
        const float k = dst.h / (top + bottom);
        top *= k;
        bottom *= k;
    }
    const int srcX[4] = {r.x, r.x + l, r.x + r.w - rt, r.x + r.w};
    const int srcY[4] = {r.y, r.y + t, r.y + r.h - b, r.y + r.h};
    // Edges rounded once, so neighbouring pieces meet exactly.
    const float dstX[4] = {std::round(dst.x), std::round(dst.x + left), std::round(dst.Right() - right), std::round(dst.Right())};
    const float dstY[4] = {std::round(dst.y), std::round(dst.y + top), std::round(dst.Bottom() - bottom), std::round(dst.Bottom())};
    const DrawStyle style{false, tint, sprite.opaque};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const RectI src{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
            const RectF to{dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]};
            if (src.w > 0 && src.h > 0 && to.w > 0 && to.h > 0) DrawTexture(*sprite.texture, src, to, style);
        }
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
