#pragma once
#include <functional>

#include "engine/gui/IPointerHandler.h"
#include "engine/scene/Component.h"

namespace tagalong {

// A bar a finger or the mouse sets by where it presses: the left end 0, the right end 1. Its
// "Fill" child image shows the value.
class VolumeSlider : public engine::Component, public engine::IPointerHandler {
public:
    std::function<void(float)> onPicked;   // the fraction pressed, 0 to 1

    void Show(float fraction);   // fills the bar to it
    void OnPointerDown(const engine::PointerEvent& e) override;
};

}  // namespace tagalong
