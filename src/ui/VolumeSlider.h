#pragma once
#include <functional>

#include "engine/gui/IPointerHandler.h"
#include "engine/scene/Component.h"

namespace tagalong {

// A bar a finger or the mouse sets by where it presses and where it is dragged to along it: the
// left end 0, the right end 1, and past either end that end. Its "Fill" child image shows the value.
class VolumeSlider : public engine::Component, public engine::IPointerHandler {
public:
    std::function<void(float fraction, bool dragged)> onPicked;   // the fraction, 0 to 1

    void Show(float fraction);   // fills the bar to it
    void OnPointerDown(const engine::PointerEvent& e) override { Pick(e, false); }
    void OnPointerDrag(const engine::PointerEvent& e) override { Pick(e, true); }

private:
    void Pick(const engine::PointerEvent& e, bool dragged);
};

}  // namespace tagalong
