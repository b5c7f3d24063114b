#pragma once
// A scene on the virtual clock with its tween system, for the tween tests. The process-wide
// defaults (update mode, time scale) are put back after every test.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/tween/Tweens.h"

namespace tween_test {

class TweenTest : public ::testing::Test {
protected:
    engine::VirtualClock clock;
    engine::Scene scene{clock};
    engine::FrameLoop loop{scene, false};
    engine::Tweens tweens = engine::Tweens::Of(scene);


    // Frames of 1/60 s until the clock reads `seconds`; physics steps fall on every 0.02 s.
    void RunUntil(double seconds) { loop.RunUntil(seconds); }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) loop.RunFrame();
    }
    // Physics steps alone, as the frame loop runs them.
    void Step(int steps) {
        for (int i = 0; i < steps; ++i) {
            scene.RunStarts();
            scene.RunPhysicsStep();
        }
    }
    // During a step: the time that step brings the simulation to.
    double StepTime() const { return static_cast<double>(scene.PhysicsStepCount() + 1) * engine::Scene::PHYSICS_STEP; }
};

}  // namespace tween_test
