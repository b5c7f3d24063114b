/*
 * Picks at most one pressable button a frame and taps it once it has stayed the pick for
 * LOOK_SECONDS of scene time. OnFrame carries the name from _seen to _tapped, which blocks a
 * second tap until the pick changes. The level event drives the count that makes the skip button
 * due.
 */
#include "app/AutoTapper.h"

#include "core/GameScreenEvents.h"
#include "engine/gui/Button.h"
#include "engine/gui/GuiSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace tagalong {

void AutoTapper::OnStart() {
    _gui = GetScene()->GetSystem<engine::GuiSystem>();
    if (skipLevel > 0) GameScreenEvents::LevelLoadedEvent.Subscribe<&AutoTapper::OnLevelLoaded>(this);
}

void AutoTapper::OnLevelLoaded(const std::shared_ptr<const LoadedLevel>&) { ++_levelsLoaded; }

bool AutoTapper::Pressable(const std::string& name) const {
    engine::SceneObject* widget = _gui->FindWidget(name);
    const auto* button = widget ? widget->GetComponent<engine::Button>() : nullptr;
    return button && button->Interactable();
}

void AutoTapper::OnFrame() {
    if (!_gui) return;
    const double now = GetScene()->Time();
    static const std::string skip = SKIP_BUTTON;
    static const std::string none;
    const std::string* shown = &none;
    for (const std::string& name : buttons)
        if (Pressable(name)) {
            shown = &name;
            break;
        }
    // With skipLevel 2 this holds from the second load until the third or until the tap.
    const bool skipDue = skipLevel > 0 && _levelsLoaded == skipLevel && !_skipped;
    if (shown->empty() && skipDue && Pressable(skip)) shown = &skip;
    if (*shown != _tapped) _tapped.clear();
    if (shown->empty() || *shown == _tapped) {
        _seen.clear();
        return;
    }
    if (*shown != _seen) {
        _seen = *shown;
        _seenSince = now;
    }
    if (now - _seenSince + 1e-9 < LOOK_SECONDS) return;
    // A tap that fails leaves _tapped empty, so the look starts over on the next frame.
    if (_gui->Tap(*shown)) {
        _tapped = *shown;
        if (shown == &skip) _skipped = true;
    }
    _seen.clear();
}

}  // namespace tagalong
