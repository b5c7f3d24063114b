#pragma once

namespace engine {

class Scene;

// Runs one frame of the game in the fixed order: input, the physics steps the clock owes,
// frame callbacks with timed routines and delayed tasks, drawing, end of frame and destruction.
class FrameLoop {
public:
    static constexpr int MAX_STEPS_PER_FRAME = 8;   // a stalled frame does not snowball

    FrameLoop(Scene& scene, bool draw) : _scene(scene), _draw(draw) {}
    void RunFrame();
    // Runs frames until the clock reads `seconds` or `stop` turns true.
    void RunUntil(double seconds, const bool* stop = nullptr);

private:
    Scene& _scene;
    bool _draw;
    double _lastTime = 0;
    long _stepsDone = 0;
};

}  // namespace engine
