#include "engine/gui/Image.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"

namespace engine {

void Image::DrawWidget(Renderer& renderer, const RectF& rect, float) {
    const float fill = std::clamp(fillAmount, 0.f, 1.f);
    if (fill <= 0) return;
    const Color c = DrawColor();
    if (c.a == 0) return;
    if (const Sprite* shown = ShownSprite()) {
        renderer.DrawSpriteFill(*shown, rect, fill, c);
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
