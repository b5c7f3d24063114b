#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/RichText.h"
#include "engine/gui/TextGraphic.h"

namespace engine {

class Font;
class TextCache;

// One line of text with inline styles (see ParseRichText): "<color=#ff0>2</color>/3". Runs of
// different sizes stand on a common bottom line. The markup is parsed again only when the text
// changes, and each run keeps its rendered line. Its fontSize is that of text outside <size> tags.
class RichTextLabel : public TextGraphic {
public:
    RichTextLabel();
    ~RichTextLabel() override;

    // The styled runs of the current text.
    const std::vector<RichTextRun>& Runs();

    void DrawWidget(Renderer& renderer, const RectF& screenRect, float pixelsPerUnit) override;

private:
    std::string _parsedText;
    bool _parsed = false;
    std::vector<RichTextRun> _runs;
    std::vector<std::unique_ptr<TextCache>> _caches;   // one per run, kept across texts
};

}  // namespace engine
