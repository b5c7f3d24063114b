/*
 * Forwards the building calls to the TweenSystem that holds the timeline and returns the same
 * object for chaining; a default-made Sequence has no system and ignores them.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenSystem.h"

namespace engine {

Sequence& Sequence::Append(const Tween& tween) {
    if (_system) _system->Append(_handle, tween.Handle());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (_system) _system->Join(_handle, tween.Handle());
    return *this;
}

Sequence& Sequence::Insert(double at, const Tween& tween) {
    if (_system) _system->Insert(_handle, at, tween.Handle());
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    if (_system) _system->AppendInterval(_handle, seconds);
    return *this;
}

// Without a system the callback is dropped and never runs.
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (_system) _system->AppendCallback(_handle, std::move(callback));
    return *this;
}

}  // namespace engine
