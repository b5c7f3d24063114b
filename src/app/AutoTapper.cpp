#include "app/AutoTapper.h"

#include "engine/gui/Button.h"
#include "engine/gui/GuiSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace tagalong {

void AutoTapper::OnStart() { _gui = GetScene()->GetSystem<engine::GuiSystem>(); }

void AutoTapper::OnFrame() {
    if (!_gui) return;
    const double now = GetScene()->Time();
    int shown = NONE;
    for (size_t i = 0; i < buttons.size() && shown == NONE; ++i) {
        engine::SceneObject* widget = _gui->FindWidget(buttons[i]);
        const auto* button = widget ? widget->GetComponent<engine::Button>() : nullptr;
        if (button && button->Interactable()) shown = static_cast<int>(i);
    }
    if (shown != _tapped) _tapped = NONE;
    if (shown == NONE || shown == _tapped) {
        _seen = NONE;
        return;
    }
    if (shown != _seen) {
        _seen = shown;
        _seenSince = now;
    }
    if (now - _seenSince + 1e-9 < LOOK_SECONDS) return;
    if (_gui->Tap(buttons[static_cast<size_t>(shown)])) _tapped = shown;
    _seen = NONE;
}

}  // namespace tagalong
