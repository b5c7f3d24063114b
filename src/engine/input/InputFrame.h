#pragma once
#include "engine/input/Input.h"
#include "engine/scene/EngineSystem.h"

namespace engine {

// Opens each frame's input: what the sources fed last frame is settled and cleared. The window's
// event pump does this itself; runs without one add this system before their input sources.
class InputFrame : public EngineSystem {
public:
    explicit InputFrame(Input& input) : _input(input) {}
    void BeginFrame() override { _input.OpenFrame(); }

private:
    Input& _input;
};

}  // namespace engine
