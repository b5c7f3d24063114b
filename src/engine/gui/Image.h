#pragma once
#include "engine/gui/Graphic.h"
#include "engine/render/Renderer.h"

namespace engine {

struct Sprite;

// A sprite stretched over the widget's rect, tinted by its colour; without a sprite, a plain
// rectangle of the colour. Its fill amount draws only the left part, as a loading bar fills. With a
// slice border the sprite's corners keep their size and the rest stretches.
class Image : public Graphic {
public:
    const Sprite* sprite = nullptr;
    float fillAmount = 1;   // 0 to 1: 0.5 draws the left half
    // A 9-slice sprite (panels, button faces): the sprite's border in its own pixels, drawn at
    // `sliceScale` canvas units per sprite pixel, while the edges and the middle stretch.
    Insets sliceBorder;
    float sliceScale = 8;

    // A sprite shown instead of `sprite` while set, owned by a control (a button's pressed look).
    void SetOverrideSprite(const Sprite* overrideSprite) { _overrideSprite = overrideSprite; }
    const Sprite* ShownSprite() const { return _overrideSprite ? _overrideSprite : sprite; }

    void DrawWidget(Renderer& renderer, const RectF& screenRect, float pixelsPerUnit) override;
    void ReadFields(Fields& fields) override;

private:
    const Sprite* _overrideSprite = nullptr;
};

}  // namespace engine
