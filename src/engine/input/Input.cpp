#include "engine/input/Input.h"

#include <cmath>

#include "engine/scene/Scene.h"

namespace engine {

Input& Input::Of(Scene& scene) {
    if (Input* input = scene.GetSystem<Input>()) return *input;
    return scene.AddSystem<Input>();
}

Input::Axis& Input::AxisNamed(std::string_view name) {
    for (auto& a : _axes)
        if (a.name == name) return a;
    _axes.push_back({std::string(name)});
    return _axes.back();
}

Input::Button& Input::ButtonNamed(std::string_view name) {
    for (auto& b : _buttons)
        if (b.name == name) return b;
    _buttons.push_back({std::string(name)});
    return _buttons.back();
}

void Input::FeedKeyPressed(std::string_view keyName) {
    _fedKey.assign(keyName);
    _resolved = false;
}

const std::string& Input::KeyPressed() {
    Resolve();
    return _pressedKey;
}

void Input::OpenFrame() {
    Resolve();
    _fedKey.clear();
    for (auto& a : _axes) a.fed = 0;
    for (auto& b : _buttons) {
        b.wasHeld = b.held;
        b.fed = false;
    }
    _resolved = false;
}

void Input::Resolve() {
    if (_resolved) return;
    for (auto& a : _axes) a.value = _held ? 0 : a.fed;
    for (auto& b : _buttons) b.held = !_held && b.fed;
    if (_held) _pressedKey.clear();
    else _pressedKey = _fedKey;
    _resolved = true;
}

void Input::SetHeld(bool held) {
    if (held == _held) return;
    _held = held;
    // Makes the change count at once: the next read works out the values again from this frame's
    // feeds.
    _resolved = false;
}

void Input::FeedAxis(std::string_view name, float value) {
    Axis& a = AxisNamed(name);
    // The strongest push wins whatever its sign: 0.4 and then -0.9 gives -0.9. On a tie the first
    // stays.
    if (std::fabs(value) > std::fabs(a.fed)) a.fed = value;
    _resolved = false;
}

void Input::FeedButton(std::string_view name, bool held) {
    Button& b = ButtonNamed(name);
    b.fed = b.fed || held;
    _resolved = false;
}

float Input::GetAxis(std::string_view name) {
    Resolve();
    return AxisNamed(name).value;
}

bool Input::GetButton(std::string_view name) {
    Resolve();
    return ButtonNamed(name).held;
}

bool Input::GetButtonDown(std::string_view name) {
    Resolve();
    const Button& b = ButtonNamed(name);
    return b.held && !b.wasHeld;
}

}  // namespace engine
