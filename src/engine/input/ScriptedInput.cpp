#include "engine/input/ScriptedInput.h"

#include "engine/input/Input.h"
#include "engine/time/Clock.h"

namespace engine {

namespace {

bool IsNamedInput(InputScript::Action action) {
    return action == InputScript::Action::Press || action == InputScript::Action::Release ||
           action == InputScript::Action::Horizontal;
}

}  // namespace

ScriptedInput::ScriptedInput(Input& input, const Clock& clock, std::shared_ptr<const InputScript> script)
    : _input(input), _clock(clock), _script(std::move(script)) {}

void ScriptedInput::BeginFrame() {
    const double now = _clock.Now();
    bool pressedThisFrame[CONTROLS] = {false, false, false, false};
    const std::vector<Step>& steps = _script->steps;
    while (_next < steps.size() && steps[_next].t <= now + 1e-9) {
        const Step& step = steps[_next];
        if (!IsNamedInput(step.action)) {
            ++_next;
            continue;
        }
        if (step.action == InputScript::Action::Horizontal) {
            _horizontal = step.Value();
            ++_next;
            continue;
        }
        const int index = static_cast<int>(step.control);
        const bool press = step.action == InputScript::Action::Press;
        // A press and its release due in the same frame: the press is still seen for one frame.
        if (!press && pressedThisFrame[index]) break;
        if (press) pressedThisFrame[index] = true;
        _held[index] = press;
        ++_next;
    }
    const float axis = (IsHeld(Control::Right) ? 1.f : 0.f) - (IsHeld(Control::Left) ? 1.f : 0.f);
    if (axis != 0) _input.FeedAxis(Input::HORIZONTAL, axis);
    if (_horizontal != 0) _input.FeedAxis(Input::HORIZONTAL, _horizontal);
    _input.FeedButton(Input::JUMP, IsHeld(Control::Jump));
    _input.FeedButton(Input::BACK, IsHeld(Control::Back));
}

}  // namespace engine
