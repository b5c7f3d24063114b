#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/time/Clock.h"

namespace engine {

ScriptedInput::ScriptedInput(Input& input, const Clock& clock, const std::vector<Step>& steps)
    : _input(input), _clock(clock) {
    auto mine = [](const Step& step) {
        return step.action == InputScript::Action::Press || step.action == InputScript::Action::Release ||
               step.action == InputScript::Action::Horizontal;
    };
    _steps.reserve(static_cast<size_t>(std::count_if(steps.begin(), steps.end(), mine)));   // held for the whole run
    for (const Step& step : steps)
        if (mine(step)) _steps.push_back(step);
}

std::vector<ScriptedInput::Step> ScriptedInput::Parse(std::istream& in, const std::string& source) {
    return InputScript::Parse(in, source).steps;
}

std::vector<ScriptedInput::Step> ScriptedInput::ParseFile(const std::string& path) {
    return InputScript::ParseFile(path).steps;
}

void ScriptedInput::BeginFrame() {
    const double now = _clock.Now();
    bool pressedThisFrame[CONTROLS] = {false, false, false, false};
    while (_next < _steps.size() && _steps[_next].t <= now + 1e-9) {
        const Step& step = _steps[_next];
        if (step.action == InputScript::Action::Horizontal) {
            _horizontal = step.value;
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
