#include "engine/gui/Image.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"

namespace engine {
namespace {

// The left `fill` of a sprite stretched over `dst`, drawn as the whole source columns it covers
// plus one partly covered column. Clipping a stretched draw instead loses a part narrower than
// half a source pixel on the software renderer, so a bar made of a few pixels would stay empty.
void DrawLeftPart(Renderer& renderer, const Sprite& sprite, const RectF& dst, float fill, Color tint) {
    const RectI& src = sprite.rect;
    if (!sprite.texture || src.w <= 0) return;
    const DrawStyle style{false, tint, sprite.opaque};
    const float covered = fill * float(src.w);            // in source columns
    const int whole = static_cast<int>(covered);
    const float columnWidth = dst.w / float(src.w);
    if (whole > 0)
        renderer.DrawTexture(*sprite.texture, {src.x, src.y, whole, src.h},
                             {dst.x, dst.y, columnWidth * float(whole), dst.h}, style);
    const float rest = covered - float(whole);
    if (rest > 0 && whole < src.w)
        renderer.DrawTexture(*sprite.texture, {src.x + whole, src.y, 1, src.h},
                             {dst.x + columnWidth * float(whole), dst.y, columnWidth * rest, dst.h}, style);
}

}  // namespace

void Image::DrawWidget(Renderer& renderer, const RectF& rect, float) {
    const float fill = std::clamp(fillAmount, 0.f, 1.f);
    if (fill <= 0) return;
    const Color c = DrawColor();
    if (c.a == 0) return;
    if (const Sprite* shown = ShownSprite()) {
        if (fill >= 1) renderer.DrawSprite(*shown, rect, false, c);
        else DrawLeftPart(renderer, *shown, rect, fill, c);
        return;
    }
    renderer.FillRect({rect.x, rect.y, rect.w * fill, rect.h}, c);
}

void Image::ReadFields(Fields& fields) {
    Graphic::ReadFields(fields);
    fields.Read("sprite", sprite);
    fields.Read("fillAmount", fillAmount);
    if (fillAmount < 0 || fillAmount > 1) fields.Fail("fillAmount", "expected 0 to 1");
}

}  // namespace engine
