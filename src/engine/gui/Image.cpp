/*
 * Draws an image as a sliced sprite, a partly filled sprite or a plain rectangle, and checks the
 * fields that choose between them.
 */
#include "engine/gui/Image.h"

#include <algorithm>

#include "engine/math/Limits.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"

namespace engine {

void Image::DrawWidget(Renderer& renderer, const RectF& rect, float pixelsPerUnit) {
    // Code can set fillAmount to any number, since ReadFields checks just what it reads itself.
    const float fill = std::clamp(fillAmount, 0.f, 1.f);
    if (fill <= 0) return;
    const Color c = DrawColor();
    if (c.a == 0) return;
    if (const Sprite* shown = ShownSprite()) {
        // Slicing needs a full image: at 0.5 even a bordered sprite takes the fill path below.
        // With sliceScale 8 and a canvas scale of 0.5, one border pixel covers 4 screen pixels.
        if (fill >= 1 && sliceBorder != Insets{}) {
            renderer.DrawSpriteSliced(*shown, rect, sliceBorder, sliceScale * pixelsPerUnit, c);
            return;
        }
        renderer.DrawSpriteFill(*shown, rect, fill, c);
        return;
    }
    renderer.FillRect({rect.x, rect.y, rect.w * fill, rect.h}, c);
}

void Image::ReadFields(Fields& fields) {
    Graphic::ReadFields(fields);
    fields.Read("sprite", sprite);
    fields.Read("fillAmount", fillAmount, limits::SHARE);
    if (fillAmount < 0 || fillAmount > 1) fields.Fail("fillAmount", "expected 0 to 1");
    if (const nlohmann::json* border = fields.Raw("sliceBorder")) {
        auto side = [&](size_t i) {
            // Indexing relies on the array check below, which comes before the first call of side.
            // A side written as 2.5 is refused.
            if (!(*border)[i].is_number_integer())
                fields.Fail("sliceBorder", "expected [left, top, right, bottom] in whole sprite pixels");
            return static_cast<int>(fields.Integer((*border)[i], "sliceBorder[" + std::to_string(i) + "]", {0, 4096}));
        };
        if (!border->is_array() || border->size() != 4)
            fields.Fail("sliceBorder", "expected [left, top, right, bottom] in whole sprite pixels");
        sliceBorder = {side(0), side(1), side(2), side(3)};
    }
    fields.Read("sliceScale", sliceScale, {0, 1000});
    // The range above lets 0 through, and a scale of 0 would leave the border no size.
    if (sliceScale <= 0) fields.Fail("sliceScale", "expected a number above 0");
}

}  // namespace engine
