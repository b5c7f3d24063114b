#pragma once
#include "engine/gui/EdgeInsets.h"
#include "engine/gui/LayoutRect.h"
#include "engine/math/Vec.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

// The root of a user interface. Widgets are laid out in canvas units against a reference
// resolution, and the canvas scales them to the screen: matching the width (0), the height (1)
// or a blend of both. Its children are laid out inside the safe area, the screen less the
// safe-area insets; a child that sets ignoreSafeArea covers the whole screen (backgrounds).
class Canvas : public Component {
public:
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0;   // 0 scales with the width, 1 with the height
    EdgeInsets safeAreaInsets;      // in screen pixels, as the phone reports its cut-outs
    int sortingOrder = 0;           // canvases with a higher order draw on top and take pointers first

    // The drawing surface in pixels; the reference resolution until a renderer or the app says.
    Vec2 ScreenSize() const { return _screenSize; }
    void SetScreenSize(Vec2 pixels);

    float ScaleFactor() const;   // screen pixels per canvas unit
    LayoutRect FullRect() const;   // the whole screen, in canvas units
    LayoutRect SafeRect() const;   // the screen less the safe-area insets, in canvas units

    // Canvas units (y up) to screen pixels (y down, origin at the top left), and back.
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    Vec2 ScreenToCanvas(Vec2 screenPoint) const;
    RectF ToScreen(const LayoutRect& canvasRect) const;

    void ReadFields(Fields& fields) override;

private:
    Vec2 _screenSize = referenceResolution;
};

}  // namespace engine
