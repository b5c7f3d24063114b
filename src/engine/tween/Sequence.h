#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens, waits and callbacks, built at once and then left to run. Its time runs
// linearly; each tween in it keeps its own easing and starts from the value its target has when
// its slot comes. Set a tween's options before adding it; the sequence's update mode replaces it.
//   Tweens::Of(scene).NewSequence()
//       .Append(tweens.MoveAnchored(text, {0, 0}, 1)).AppendInterval(1)
//       .Append(tweens.MoveAnchored(text, {400, 0}, 1)).Join(tweens.Fade(label, 0, 1))
//       .AppendCallback([] { ... });
class Sequence : public Tween {
public:
    Sequence() = default;
    Sequence(TweenSystem* system, TweenHandle handle) : Tween(system, handle) {}

    Sequence& Append(const Tween& tween);              // after everything added so far
    Sequence& Join(const Tween& tween);                // at the start of the last one appended
    Sequence& Insert(double at, const Tween& tween);   // at `at` seconds into the sequence
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> callback);
};

}  // namespace engine
