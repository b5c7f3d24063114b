#pragma once
#include <memory>

#include "engine/input/InputScript.h"
#include "engine/scene/EngineSystem.h"

namespace engine {

class Clock;
class Input;

// Plays the named input of a timed input script (InputScript): "press" and "release" of the controls
// "left" and "right" (the axis "Horizontal"), "jump" and "back" (the buttons "Jump" and "Back"), and
// "horizontal" lines that hold the axis at a value. Each frame, every such line that is due is
// applied and what is held is fed to Input; lines of other kinds are left to their players, who
// share the one script.
class ScriptedInput : public EngineSystem {
public:
    using Control = InputScript::Control;
    using Step = InputScript::Step;

    ScriptedInput(Input& input, const Clock& clock, std::shared_ptr<const InputScript> script);

    void BeginFrame() override;
    bool IsHeld(Control control) const { return _held[static_cast<int>(control)]; }

private:
    static constexpr int CONTROLS = 4;
    Input& _input;
    const Clock& _clock;
    std::shared_ptr<const InputScript> _script;
    size_t _next = 0;   // the first step not yet played, of any kind
    bool _held[CONTROLS] = {false, false, false, false};
    float _horizontal = 0;   // the last "horizontal" value
};

}  // namespace engine
