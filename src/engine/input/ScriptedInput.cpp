#include "engine/input/ScriptedInput.h"

#include <fstream>
#include <istream>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/storage/JsonText.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

[[noreturn]] void Fail(const std::string& source, int line, const std::string& problem) {
    throw InputScriptError(source + ": line " + std::to_string(line) + ": " + problem);
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r") == std::string::npos; }

}  // namespace

ScriptedInput::ScriptedInput(const Clock& clock, std::vector<Step> steps) : _clock(clock), _steps(std::move(steps)) {}

std::vector<ScriptedInput::Step> ScriptedInput::Parse(std::istream& in, const std::string& source) {
    std::vector<Step> steps;
    std::string text;
    double lastTime = 0;
    for (int line = 1; std::getline(in, text); ++line) {
        if (IsBlank(text)) continue;
        JsonProblem problem;
        const std::optional<nlohmann::json> parsed = ParseJsonText(text, problem);
        if (!parsed && problem.kind == JsonProblem::Kind::NumberTooLarge)
            Fail(source, line, "\"" + problem.Member() + "\": " + problem.message);
        if (!parsed && problem.kind == JsonProblem::Kind::TooDeep) Fail(source, line, problem.message);
        if (!parsed || !parsed->is_object()) Fail(source, line, "not a JSON object");
        const nlohmann::json& json = *parsed;
        auto t = json.find("t");
        if (t == json.end() || !t->is_number() || t->get<double>() < 0)
            Fail(source, line, "\"t\" must be a number of seconds, 0 or more");
        const double time = t->get<double>();
        if (time < lastTime) Fail(source, line, "\"t\" goes back in time");
        lastTime = time;

        int actions = 0;
        Step step;
        step.t = time;
        step.line = line;
        std::string control;
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (it.key() == "t") continue;
            // Said plainly rather than skipped: a script that taps would not do what it says.
            if (it.key() == "tap") Fail(source, line, "\"tap\" is not supported yet: a script presses and releases only");
            if (it.key() != "press" && it.key() != "release") Fail(source, line, "unknown member \"" + it.key() + "\"");
            ++actions;
            if (!it->is_string()) Fail(source, line, "\"" + it.key() + "\" must name a control");
            control = it->get<std::string>();
            step.press = it.key() == "press";
        }
        if (actions != 1) Fail(source, line, "needs exactly one of \"press\" or \"release\"");
        if (control == "left") step.control = Control::Left;
        else if (control == "right") step.control = Control::Right;
        else if (control == "jump") step.control = Control::Jump;
        else Fail(source, line, "unknown control \"" + control + "\" (expected left, right or jump)");
        steps.push_back(step);
    }
    return steps;
}

std::vector<ScriptedInput::Step> ScriptedInput::ParseFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw InputScriptError(path + ": cannot be read");
    return Parse(in, path);
}

void ScriptedInput::BeginFrame() {
    const double now = _clock.Now();
    bool pressedThisFrame[3] = {false, false, false};
    while (_next < _steps.size() && _steps[_next].t <= now + 1e-9) {
        const Step& step = _steps[_next];
        const int index = static_cast<int>(step.control);
        // A press and its release due in the same frame: the press is still seen for one frame.
        if (!step.press && pressedThisFrame[index]) break;
        if (step.press) pressedThisFrame[index] = true;
        _held[index] = step.press;
        ++_next;
    }
    const float axis = (_held[static_cast<int>(Control::Right)] ? 1.f : 0.f) -
                       (_held[static_cast<int>(Control::Left)] ? 1.f : 0.f);
    if (axis != 0) Input::FeedAxis(Input::HORIZONTAL, axis);
    Input::FeedButton(Input::JUMP, _held[static_cast<int>(Control::Jump)]);
}

}  // namespace engine
