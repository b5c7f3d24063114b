#pragma once
#include "engine/input/Input.h"
#include "engine/scene/EngineSystem.h"

namespace engine {

// Opens each frame's input: what the sources fed last frame is settled and cleared. Add it to the
// scene before every input source (keyboard, controllers, an input script); the sources only feed.
class InputFrame : public EngineSystem {
public:
    void BeginFrame() override { Input::BeginFrame(); }
};

}  // namespace engine
