#pragma once
#include "engine/gui/LayoutRect.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;

// Where a widget sits inside its parent's rect, in canvas units. The anchors are fractions of the
// parent's rect (min at the bottom left, max at the top right); equal anchors pin the widget to a
// point, spread anchors stretch it with the parent. sizeDelta is what the widget adds to the
// anchors' span, and anchoredPosition moves its pivot away from the anchors' reference point.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};          // fractions of the own rect: (0, 0) bottom left, (1, 1) top right
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    bool ignoreSafeArea = false;     // under the canvas: lay out against the whole screen

    // This widget's rect inside a given parent rect.
    LayoutRect PlaceIn(const LayoutRect& parentRect) const;
    // This widget's rect through its parents, up to the canvas, in canvas units.
    LayoutRect Rect() const;
    // The rect this widget is laid out in: its parent widget's, or the canvas's (safe) area.
    LayoutRect ParentRect() const;
    Canvas* GetCanvas() const;       // the canvas this widget belongs to, or none

    Vec2 Size() const { return Rect().Size(); }
    // The pivot relative to the parent's pivot, as a scene transform's local position reads.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 local);

    void ReadFields(Fields& fields) override;
};

}  // namespace engine
