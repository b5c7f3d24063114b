#pragma once
#include "engine/input/Input.h"
#include "engine/scene/EngineSystem.h"

namespace engine {

// Opens each frame's input: what the sources fed last frame is settled and cleared. The window's
// event pump does this itself; runs without one add this system before their input sources.
class InputFrame : public EngineSystem {
public:
    void BeginFrame() override { Input::BeginFrame(); }
};

}  // namespace engine
