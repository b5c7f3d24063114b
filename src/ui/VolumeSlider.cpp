#include "ui/VolumeSlider.h"

#include <algorithm>

#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/PointerEvent.h"
#include "engine/gui/RectTransform.h"
#include "engine/scene/SceneObject.h"

namespace tagalong {

void VolumeSlider::Show(float fraction) {
    if (engine::SceneObject* fill = Owner().FindChild("Fill"))
        if (auto* image = fill->GetComponent<engine::Image>()) image->fillAmount = std::clamp(fraction, 0.f, 1.f);
}

void VolumeSlider::Pick(const engine::PointerEvent& e, bool dragged) {
    const auto* rect = Owner().GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas || !onPicked) return;
    const engine::LayoutRect bar = rect->Rect();
    if (bar.width <= 0) return;
    const float x = canvas->ScreenToCanvas(e.position).x;
    onPicked(std::clamp((x - bar.x) / bar.width, 0.f, 1.f), dragged);
}

}  // namespace tagalong
