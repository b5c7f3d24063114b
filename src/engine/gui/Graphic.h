#pragma once
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

class Renderer;

// A widget that draws in its rect: an image or a text label.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;   // takes pointers, and so keeps them from what lies below

    // A second colour multiplied into `color`, owned by the control the graphic belongs to (a
    // button darkens its image while pressed and dims it while not interactable), so that tweens
    // and themes can change `color` without fighting the control.
    void SetTint(Color tint) { _tint = tint; }
    Color Tint() const { return _tint; }
    Color DrawColor() const { return Multiply(color, _tint); }

    // `screenRect` in pixels; `pixelsPerUnit` is the canvas's scale, for sizes given in canvas units.
    virtual void DrawWidget(Renderer& renderer, const RectF& screenRect, float pixelsPerUnit) = 0;

    void ReadFields(Fields& fields) override;

    static Color Multiply(Color a, Color b);

private:
    Color _tint = Color::White();
};

}  // namespace engine
