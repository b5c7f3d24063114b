#pragma once
#include <string>

#include "engine/gui/TextGraphic.h"
#include "engine/render/TextCache.h"

namespace engine {

class Font;

// One line of text in the widget's rect. The rendered line is kept until the text, the font or
// the pixel size changes, so a label that stays the same costs one texture draw a frame.
class TextLabel : public TextGraphic {
public:
    const Font* ShownFont() const;
    int PixelSize(float pixelsPerUnit) const;

    void DrawWidget(Renderer& renderer, const RectF& screenRect, float pixelsPerUnit) override;

private:
    TextCache _cache;
};

}  // namespace engine
