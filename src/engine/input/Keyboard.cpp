#include "engine/input/Keyboard.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace engine {

void Keyboard::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int code = event.key.keysym.scancode;
            if (code < 0 || code >= KEYS) break;
            _held[code] = event.type == SDL_KEYDOWN;
            if (event.type == SDL_KEYDOWN) _pressed[code] = true;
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
}

float Keyboard::Horizontal() const {
    const bool left = Held(SDL_SCANCODE_LEFT) || Held(SDL_SCANCODE_A);
    const bool right = Held(SDL_SCANCODE_RIGHT) || Held(SDL_SCANCODE_D);
    return (right ? 1.f : 0.f) - (left ? 1.f : 0.f);
}

bool Keyboard::Jump() const { return Held(SDL_SCANCODE_SPACE) || Held(SDL_SCANCODE_W) || Held(SDL_SCANCODE_UP); }

// SDL reports a phone's back key as AC Back.
bool Keyboard::Back() const { return Held(SDL_SCANCODE_ESCAPE) || Held(SDL_SCANCODE_AC_BACK); }

void Keyboard::Feed() {
    Input::FeedAxis(Input::HORIZONTAL, Horizontal());
    Input::FeedButton(Input::JUMP, Jump());
    Input::FeedButton(Input::BACK, Back());
    _pressed.fill(false);
}

}  // namespace engine
