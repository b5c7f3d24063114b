/*
 * Runs the game one frame at a time: it advances the clock, catches physics up in fixed steps,
 * then runs callbacks, drawing and cleanup.
 */
#include "engine/scene/FrameLoop.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace engine {

void FrameLoop::RunFrame() {
    Clock& clock = _scene.GetClock();
    clock.AdvanceFrame();
    const double now = clock.Now();
    const double dt = now - _lastTime;
    _lastTime = now;

    _scene.BeginFrame();
    for (auto& s : _scene.Systems()) s->BeginFrame();
    _scene.RunStarts();

    // The 1e-9 keeps rounding from losing a step: a quotient of 2.9999999999 counts as 3.
    const long owed = static_cast<long>(std::floor(now / Scene::PHYSICS_STEP + 1e-9));
    // Steps beyond the limit are dropped: with 100 done and 120 owed, the count jumps to 112 and 8
    // run.
    if (owed - _stepsDone > MAX_STEPS_PER_FRAME) _stepsDone = owed - MAX_STEPS_PER_FRAME;
    if (_scene.WorldPaused() || _scene.WorldHeld()) _stepsDone = owed;   // the paused time is never owed afterwards
    while (_stepsDone < owed) {
        _scene.RunPhysicsStep();
        ++_stepsDone;
    }

    _scene.RunFrameCallbacks(dt);
    if (_draw)
        for (auto& s : _scene.Systems()) s->Draw();
    _scene.RunEndOfFrame();
    for (auto& s : _scene.Systems()) s->EndFrame();
}

void FrameLoop::RunUntil(double seconds, const bool* stop) {
    while (_scene.GetClock().Now() + 1e-9 < seconds && !(stop && *stop)) RunFrame();
}

}  // namespace engine
