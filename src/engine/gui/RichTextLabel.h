#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/Graphic.h"
#include "engine/gui/RichText.h"
#include "engine/gui/TextAlignment.h"

namespace engine {

class Font;
class TextCache;

// One line of text with inline styles (see ParseRichText): "<color=#ff0>2</color>/3". Runs of
// different sizes stand on a common bottom line. The markup is parsed again only when the text
// changes, and each run keeps its rendered line.
class RichTextLabel : public Graphic {
public:
    RichTextLabel();
    ~RichTextLabel() override;

    std::string text;
    const Font* font = nullptr;   // none: the game's default font
    float fontSize = 36;          // in canvas units, for text outside <size> tags
    TextAlignment alignment = TextAlignment::MiddleCenter;

    // The styled runs of the current text.
    const std::vector<RichTextRun>& Runs();

    void DrawWidget(Renderer& renderer, const RectF& screenRect, float pixelsPerUnit) override;
    void ReadFields(Fields& fields) override;

private:
    std::string _parsedText;
    bool _parsed = false;
    std::vector<RichTextRun> _runs;
    std::vector<std::unique_ptr<TextCache>> _caches;   // one per run, kept across texts
};

}  // namespace engine
