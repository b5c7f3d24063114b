/*
 * Passes option changes and queries, with the stored handle, to the TweenSystem where the tween's
 * state lives, so copies of a Tween act on the same tween.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenSystem.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (_system) _system->SetEase(_handle, ease);
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    if (_system) _system->SetDelay(_handle, seconds);
    return *this;
}

Tween& Tween::SetUpdate(TweenUpdate update, bool ignoreTimeScale) {
    if (_system) _system->SetUpdate(_handle, {update, ignoreTimeScale});
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_system) _system->SetOnComplete(_handle, std::move(callback));
    return *this;
}

Tween& Tween::LinkTo(Component& owner) {
    if (_system) _system->LinkTo(_handle, owner);
    return *this;
}

void Tween::Kill() {
    if (_system) _system->Kill(_handle);
}

// A default-made Tween has no system and answers false here, like one whose handle has gone stale.
bool Tween::IsActive() const { return _system && _system->IsActive(_handle); }
bool Tween::IsPlaying() const { return _system && _system->IsPlaying(_handle); }

}  // namespace engine
