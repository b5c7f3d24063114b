#pragma once
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/UpdateMode.h"

namespace engine {

class Component;
class TweenSystem;

// A running tween, as the builders of Tweens return it: set its options in a chain at the call
// site, keep it to ask about it or kill it later. A copy is only a handle; once the tween has
// ended every call through it does nothing. It must not outlive its scene.
class Tween {
public:
    Tween() = default;
    Tween(TweenSystem* system, TweenHandle handle) : _system(system), _handle(handle) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(double seconds);
    Tween& SetUpdate(TweenUpdate update, bool ignoreTimeScale = false);
    Tween& OnComplete(std::function<void()> callback);
    // Ends quietly when `owner` is destroyed; without a link a tween belongs to no component.
    Tween& LinkTo(Component& owner);

    void Kill();                   // now, without the completion callback
    bool IsActive() const;         // waiting out its delay or running
    bool IsPlaying() const;        // running: past its delay, not yet ended
    TweenHandle Handle() const { return _handle; }

protected:
    TweenSystem* _system = nullptr;
    TweenHandle _handle;
};

}  // namespace engine
