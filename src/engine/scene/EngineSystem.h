#pragma once

namespace engine {

// A scene-wide service the frame loop drives (physics world, tweens, renderer, input). Each
// overrides only the stages it takes part in; systems run in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}                 // platform events become input state
    virtual void BeforeWorldStep(double) {}      // tweens that run on physics steps
    virtual void WorldStep(double) {}            // the simulation step, then trigger dispatch
    virtual void AfterFrameCallbacks(double) {}  // frame-mode tweens
    virtual void Draw() {}
    virtual void EndFrame() {}
};

}  // namespace engine
