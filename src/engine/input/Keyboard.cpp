#include "engine/input/Keyboard.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace engine {

KeyBindings KeyBindings::Defaults() { return {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_SPACE, SDL_SCANCODE_ESCAPE}; }

void Keyboard::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int code = event.key.keysym.scancode;
            if (code < 0 || code >= KEYS) break;
            _held[code] = event.type == SDL_KEYDOWN;
            if (event.type == SDL_KEYDOWN) {
                _pressed[code] = true;
                if (!event.key.repeat) _lastPressed = code;
            }
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            break;
        default: break;
    }
}

void Keyboard::ReleaseAll() {
    _held.fill(false);
    _pressed.fill(false);
    _lastPressed = -1;
}

bool Keyboard::ExtraHeld(int scancode, int action) const {
    const int bound[] = {_bindings.left, _bindings.right, _bindings.jump, _bindings.pause};
    for (int other = 0; other < 4; ++other)
        if (other != action && bound[other] == scancode) return false;
    return Held(scancode);
}

float Keyboard::Horizontal() const {
    const bool left = Held(_bindings.left) || ExtraHeld(SDL_SCANCODE_LEFT, 0) || ExtraHeld(SDL_SCANCODE_A, 0);
    const bool right = Held(_bindings.right) || ExtraHeld(SDL_SCANCODE_RIGHT, 1) || ExtraHeld(SDL_SCANCODE_D, 1);
    return (right ? 1.f : 0.f) - (left ? 1.f : 0.f);
}

bool Keyboard::Jump() const {
    return Held(_bindings.jump) || ExtraHeld(SDL_SCANCODE_SPACE, 2) || ExtraHeld(SDL_SCANCODE_W, 2) ||
           ExtraHeld(SDL_SCANCODE_UP, 2);
}

// SDL reports a phone's back key as AC Back.
bool Keyboard::Back() const {
    return Held(_bindings.pause) || ExtraHeld(SDL_SCANCODE_ESCAPE, 3) || Held(SDL_SCANCODE_AC_BACK);
}

void Keyboard::Feed(Input& input) {
    input.FeedAxis(Input::HORIZONTAL, Horizontal());
    input.FeedButton(Input::JUMP, Jump());
    input.FeedButton(Input::BACK, Back());
    input.FeedAxis(Input::VERTICAL, (Held(SDL_SCANCODE_UP) ? 1.f : 0.f) - (Held(SDL_SCANCODE_DOWN) ? 1.f : 0.f));
    input.FeedButton(Input::SUBMIT, Held(SDL_SCANCODE_RETURN) || Held(SDL_SCANCODE_KP_ENTER) || Held(SDL_SCANCODE_SPACE));
    if (_lastPressed >= 0) input.FeedKeyPressed(KeyName(_lastPressed));
    _lastPressed = -1;
    _pressed.fill(false);
}

std::string Keyboard::KeyName(int scancode) {
    if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES) return {};
    return SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
}

int Keyboard::ScancodeNamed(std::string_view name) {
    if (name.empty()) return -1;
    const std::string text(name);
    const SDL_Scancode code = SDL_GetScancodeFromName(text.c_str());
    return code == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(code);
}

}  // namespace engine
