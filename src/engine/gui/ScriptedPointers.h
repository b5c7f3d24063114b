#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/gui/GuiSystem.h"
#include "engine/input/InputScript.h"
#include "engine/scene/EngineSystem.h"

namespace engine {

class Clock;
class Scene;

// Plays the lines of an input script that reach the user interface: taps on named widgets, fingers
// held down on them, slid and lifted, a recording's raw pointer actions and changes of the drawing
// area's size. Add it before the GuiSystem, so that what is due in a frame reaches the controls in
// that frame. Screens change, so a line naming a widget that is not shown is a warning that names
// the script's line, and the run goes on.
class ScriptedPointers : public EngineSystem {
public:
    using Step = InputScript::Step;

    // `source` names the script in warnings.
    ScriptedPointers(Scene& scene, const Clock& clock, std::shared_ptr<const InputScript> script, std::string source);

    void BeginFrame() override;

private:
    struct Finger {
        bool used = false;
        bool touching = false;   // false when its widget was not shown as it went down
        std::string_view widget;   // the widget it went down on or slid onto, in the script's names
        Vec2 at;
    };

    void Apply(GuiSystem& gui, const Step& step);
    void Warn(const Step& step, const std::string& problem) const;
    Finger* FingerOn(std::string_view widget);
    static int IdOf(size_t slot) { return GuiSystem::FIRST_SCRIPT_FINGER_ID + static_cast<int>(slot); }

    Scene& _scene;
    const Clock& _clock;
    std::shared_ptr<const InputScript> _script;
    std::string _source;
    size_t _next = 0;   // the first step not yet played, of any kind
    std::array<Finger, InputScript::MAX_HELD_FINGERS> _fingers;
    static_assert(InputScript::MAX_HELD_FINGERS <= GuiSystem::SCRIPT_FINGERS);
    static_assert(InputScript::MAX_POINTER_ID < SdlPointerSource::MAX_FINGERS);
};

}  // namespace engine
