#pragma once
#include <string>

#include "engine/gui/Graphic.h"
#include "engine/gui/TextAlignment.h"
#include "engine/render/TextCache.h"

namespace engine {

class Font;

// One line of text in the widget's rect. The rendered line is kept until the text, the font or
// the pixel size changes, so a label that stays the same costs one texture draw a frame.
class TextLabel : public Graphic {
public:
    TextLabel() { raycastTarget = false; }

    std::string text;
    const Font* font = nullptr;   // none: the game's default font
    float fontSize = 36;          // in canvas units; scaled with the canvas
    TextAlignment alignment = TextAlignment::MiddleCenter;

    const Font* ShownFont() const;
    int PixelSize(float pixelsPerUnit) const;

    void DrawWidget(Renderer& renderer, const RectF& screenRect, float pixelsPerUnit) override;
    void ReadFields(Fields& fields) override;

private:
    TextCache _cache;
};

}  // namespace engine
