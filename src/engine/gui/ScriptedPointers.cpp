#include "engine/gui/ScriptedPointers.h"

#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

bool ReachesTheInterface(InputScript::Action action) {
    switch (action) {
        case InputScript::Action::Tap:
        case InputScript::Action::Down:
        case InputScript::Action::Slide:
        case InputScript::Action::Up:
        case InputScript::Action::Pointer:
        case InputScript::Action::Screen: return true;
        default: return false;
    }
}

// The centre of the shown widget of that name.
bool CentreOfShown(GuiSystem& gui, std::string_view widget, Vec2& at) {
    SceneObject* object = gui.FindWidget(widget);
    return object && GuiSystem::ScreenCenterOf(*object, at);
}

}  // namespace

ScriptedPointers::ScriptedPointers(Scene& scene, const Clock& clock, std::shared_ptr<const InputScript> script, std::string source)
    : _scene(scene), _clock(clock), _script(std::move(script)), _source(std::move(source)) {}

void ScriptedPointers::BeginFrame() {
    GuiSystem* gui = _scene.GetSystem<GuiSystem>();
    if (!gui) return;
    const double now = _clock.Now();
    const std::vector<Step>& steps = _script->steps;
    for (; _next < steps.size() && steps[_next].t <= now + 1e-9; ++_next)
        if (ReachesTheInterface(steps[_next].action)) Apply(*gui, steps[_next]);
}

void ScriptedPointers::Warn(const Step& step, const std::string& problem) const {
    Log::Warning(_source + ": line " + std::to_string(step.line) + ": " + problem);
}

ScriptedPointers::Finger* ScriptedPointers::FingerOn(std::string_view widget) {
    for (Finger& finger : _fingers)
        if (finger.used && finger.widget == widget) return &finger;
    return nullptr;
}

void ScriptedPointers::Apply(GuiSystem& gui, const Step& step) {
    using Action = InputScript::Action;
    switch (step.action) {
        case Action::Tap:
            if (!gui.Tap(_script->WidgetOf(step)))
                Warn(step, "no widget \"" + Excerpt(_script->WidgetOf(step)) + "\" is shown to tap");
            break;
        case Action::Down: {
            // The script was checked as it was read: a finger is free and none holds this widget.
            size_t slot = 0;
            while (slot < _fingers.size() && _fingers[slot].used) ++slot;
            if (slot == _fingers.size()) return;
            const std::string_view widget = _script->WidgetOf(step);
            Vec2 at;
            const bool shown = CentreOfShown(gui, widget, at);
            _fingers[slot] = {true, shown, widget, at};
            if (shown) gui.PointerDown(IdOf(slot), at);
            else Warn(step, "no widget \"" + Excerpt(widget) + "\" is shown to press");
            break;
        }
        case Action::Slide: {
            Finger* finger = FingerOn(_script->WidgetOf(step));
            if (!finger) return;
            finger->widget = _script->SlidOnto(step);
            if (!finger->touching) return;   // its press was not made, as the log said then
            Vec2 at;
            if (!CentreOfShown(gui, finger->widget, at)) {
                Warn(step, "no widget \"" + Excerpt(finger->widget) + "\" is shown to slide onto; the finger stays where it is");
                return;
            }
            finger->at = at;
            gui.PointerMove(IdOf(size_t(finger - _fingers.data())), at);
            break;
        }
        case Action::Up: {
            // Lifting needs no widget: the finger leaves from where it is, shown or hidden.
            Finger* finger = FingerOn(_script->WidgetOf(step));
            if (!finger) return;
            if (finger->touching) gui.PointerUp(IdOf(size_t(finger - _fingers.data())), finger->at);
            *finger = Finger{};
            break;
        }
        case Action::Pointer:
            switch (step.pointer) {
                case InputScript::PointerKind::Press: gui.PointerDown(step.pointerId, step.position); break;
                case InputScript::PointerKind::Move: gui.PointerMove(step.pointerId, step.position); break;
                case InputScript::PointerKind::Release: gui.PointerUp(step.pointerId, step.position); break;
            }
            break;
        case Action::Screen: gui.SetScreenSize(step.position); break;
        default: break;
    }
}

}  // namespace engine
