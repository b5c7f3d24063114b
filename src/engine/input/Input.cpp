#include "engine/input/Input.h"

#include <cmath>

namespace engine {

std::vector<Input::Axis>& Input::Axes() {
    static std::vector<Axis> axes;
    return axes;
}
std::vector<Input::Button>& Input::Buttons() {
    static std::vector<Button> buttons;
    return buttons;
}

Input::Axis& Input::AxisNamed(std::string_view name) {
    for (auto& a : Axes())
        if (a.name == name) return a;
    Axes().push_back({std::string(name)});
    return Axes().back();
}

Input::Button& Input::ButtonNamed(std::string_view name) {
    for (auto& b : Buttons())
        if (b.name == name) return b;
    Buttons().push_back({std::string(name)});
    return Buttons().back();
}

std::string& Input::FedKey() {
    static std::string key;
    return key;
}
std::string& Input::PressedKey() {
    static std::string key;
    return key;
}

void Input::FeedKeyPressed(std::string_view keyName) {
    FedKey().assign(keyName);
    _resolved = false;
}

const std::string& Input::KeyPressed() {
    Resolve();
    return PressedKey();
}

void Input::BeginFrame() {
    Resolve();
    FedKey().clear();
    for (auto& a : Axes()) a.fed = 0;
    for (auto& b : Buttons()) {
        b.wasHeld = b.held;
        b.fed = false;
    }
    _resolved = false;
}

void Input::Resolve() {
    if (_resolved) return;
    for (auto& a : Axes()) a.value = _held ? 0 : a.fed;
    for (auto& b : Buttons()) b.held = !_held && b.fed;
    if (_held) PressedKey().clear();
    else PressedKey() = FedKey();
    _resolved = true;
}

void Input::SetHeld(bool held) {
    if (held == _held) return;
    _held = held;
    _resolved = false;
}

void Input::FeedAxis(std::string_view name, float value) {
    Axis& a = AxisNamed(name);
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

void Input::Reset() {
    Axes().clear();
    Buttons().clear();
    FedKey().clear();
    PressedKey().clear();
    _resolved = true;
    _held = false;
}

}  // namespace engine
