#include "engine/gui/RichTextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"

namespace engine {

RichTextLabel::RichTextLabel() = default;
RichTextLabel::~RichTextLabel() = default;

const std::vector<RichTextRun>& RichTextLabel::Runs() {
    // The flag is needed because the remembered text starts out empty: comparing alone would take
    // a label with empty text as already parsed.
    if (!_parsed || _parsedText != text) {
        _parsedText = text;
        _parsed = true;
        ParseRichText(text, _runs);
        while (_caches.size() < _runs.size()) _caches.push_back(std::make_unique<TextCache>());
    }
    return _runs;
}

void RichTextLabel::DrawWidget(Renderer& renderer, const RectF& rect, float pixelsPerUnit) {
    FollowLanguage();
    const std::vector<RichTextRun>& runs = Runs();
    if (runs.empty() || DrawColor().a == 0) return;
    Scene* scene = GetScene();
    const Font* shown = font ? font : scene ? Font::Default(scene->Context()) : nullptr;
    auto pixelSize = [&](const RichTextRun& run) {
        return std::max(1, static_cast<int>(std::lround((run.size > 0 ? run.size : fontSize) * pixelsPerUnit)));
    };
    auto boldOffset = [](const RichTextRun& run, int px) { return run.bold ? std::max(1, px / 24) : 0; };

    // Measure the line, then draw it run by run.
    Vec2 size;
    for (size_t i = 0; i < runs.size(); ++i) {
        const int px = pixelSize(runs[i]);
        const Texture* t = _caches[i]->Render(shown, px, runs[i].text);
        if (!t) continue;
        size.x += float(t->Width() + boldOffset(runs[i], px));
        size.y = std::max(size.y, float(t->Height()));
    }
    const Vec2 at = AlignedTopLeft(rect, size, alignment);
    float x = at.x;
    for (size_t i = 0; i < runs.size(); ++i) {
        const RichTextRun& run = runs[i];
        const int px = pixelSize(run);
        const Texture* t = _caches[i]->Render(shown, px, run.text);
        if (!t) continue;
        // A tagged colour keeps the label's alpha, so fading the label fades every run.
        const Color own = run.color ? run.color->WithAlpha(color.a / 255.f) : color;
        const DrawStyle style{false, Multiply(own, Tint()), false};
        const RectI src{0, 0, t->Width(), t->Height()};
        const float y = at.y + size.y - float(t->Height());
        const int bold = boldOffset(run, px);
        renderer.DrawTexture(*t, src, {x, y, float(t->Width()), float(t->Height())}, style);
        if (bold > 0) renderer.DrawTexture(*t, src, {x + float(bold), y, float(t->Width()), float(t->Height())}, style);
        x += float(t->Width() + bold);
    }
}


}  // namespace engine
