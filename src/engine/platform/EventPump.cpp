#include "engine/platform/EventPump.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/GameControllers.h"
#include "engine/input/Input.h"
#include "engine/input/Pointers.h"
#include "engine/platform/Display.h"

namespace engine {

EventPump::EventPump(Display* display, bool controllers) : _display(display) {
    _ready = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    if (controllers) _controllers = std::make_unique<GameControllers>();
}

EventPump::~EventPump() {
    _controllers.reset();
    if (_ready) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void EventPump::BeginFrame() {
    Input::BeginFrame();
    Pointers::BeginFrame();
    Pump();
    _keyboard.Feed();
    if (_controllers) _controllers->Feed();
}

void EventPump::Pump() {
    if (!_ready) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) _quit = true;
        if (_display) {
            _display->HandleEvent(event);
            if (_display->QuitRequested()) _quit = true;
        }
        _keyboard.HandleEvent(event);
        if (_controllers) _controllers->HandleEvent(event);
        HandlePointer(event);
    }
}

int EventPump::TouchId(int64_t finger, bool create) {
    for (auto& [f, id] : _touches)
        if (f == finger) return id;
    if (!create) return -1;
    int id = 1;
    while (std::any_of(_touches.begin(), _touches.end(), [&](const auto& t) { return t.second == id; })) ++id;
    _touches.emplace_back(finger, id);
    return id;
}

void EventPump::HandlePointer(const SDL_Event& event) {
    auto toArea = [&](Vec2 window) { return _display ? _display->ToDrawingArea(window) : window; };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive on their own; the mouse copies SDL makes of them would double every tap.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            Pointers::Push({event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, 0,
                            toArea({float(event.button.x), float(event.button.y)})});
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            Pointers::Push({PointerEvent::Kind::Move, 0, toArea({float(event.motion.x), float(event.motion.y)})});
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int w = 1, h = 1;
            if (SDL_Window* window = SDL_GetWindowFromID(event.tfinger.windowID)) SDL_GetWindowSize(window, &w, &h);
            const Vec2 at = toArea({event.tfinger.x * w, event.tfinger.y * h});
            const int id = TouchId(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0) return;
            const auto kind = event.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                              : event.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                           : PointerEvent::Kind::Move;
            Pointers::Push({kind, id, at});
            if (kind == PointerEvent::Kind::Up)
                std::erase_if(_touches, [&](const auto& t) { return t.first == event.tfinger.fingerId; });
            return;
        }
        default: return;
    }
}

}  // namespace engine
