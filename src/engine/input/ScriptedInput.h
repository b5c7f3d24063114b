#pragma once
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/EngineSystem.h"

namespace engine {

class Clock;

// A malformed input script; the message names the file and the line.
class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Plays a timed input script, JSON Lines of {"t": seconds, "press": control} and
// {"t": seconds, "release": control}. The controls "left" and "right" drive the axis "Horizontal",
// "jump" the button "Jump". Taps on the user interface are not supported yet and are an error.
// Each frame, every line that is due is applied and the held controls are fed to Input.
class ScriptedInput : public EngineSystem {
public:
    enum class Control { Left, Right, Jump };
    struct Step {
        double t = 0;
        Control control = Control::Left;
        bool press = true;
        int line = 0;
    };

    ScriptedInput(const Clock& clock, std::vector<Step> steps);
    static std::vector<Step> Parse(std::istream& in, const std::string& source);
    static std::vector<Step> ParseFile(const std::string& path);

    void BeginFrame() override;
    bool IsHeld(Control control) const { return _held[static_cast<int>(control)]; }

private:
    const Clock& _clock;
    std::vector<Step> _steps;
    size_t _next = 0;
    bool _held[3] = {false, false, false};
};

}  // namespace engine
