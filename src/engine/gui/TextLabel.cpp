#include "engine/gui/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"

namespace engine {

const Font* TextLabel::ShownFont() const {
    if (font) return font;
    Scene* scene = GetScene();
    return scene ? Font::Default(scene->Context()) : nullptr;
}

int TextLabel::PixelSize(float pixelsPerUnit) const {
    // Rounds to the nearest whole pixel: 36 units at a scale of 0.7 give 25.2, so 25. A tiny scale
    // still gives 1, never 0.
    return std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
}

void TextLabel::DrawWidget(Renderer& renderer, const RectF& rect, float pixelsPerUnit) {
    FollowLanguage();
    if (text.empty()) return;
    const Color c = DrawColor();
    if (c.a == 0) return;
    const Texture* line = _cache.Render(ShownFont(), PixelSize(pixelsPerUnit), text);
    if (!line) return;
    const Vec2 at = AlignedTopLeft(rect, {float(line->Width()), float(line->Height())}, alignment);
    renderer.DrawTexture(*line, {0, 0, line->Width(), line->Height()},
                         {at.x, at.y, float(line->Width()), float(line->Height())}, DrawStyle{false, c, false});
}


}  // namespace engine
