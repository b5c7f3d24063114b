#include "engine/platform/EventPump.h"

#include <SDL.h>

#include "engine/audio/AudioSystem.h"
#include "engine/input/GameControllers.h"
#include "engine/input/Input.h"
#include "engine/platform/WindowDisplay.h"
#include "engine/sdl/SdlSubsystems.h"

namespace engine {

EventPump::EventPump(Input& input, Display* display, bool controllers)
    : _input(input), _display(display), _window(dynamic_cast<WindowDisplay*>(display)) {
    _ready = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    if (controllers) _controllers = std::make_unique<GameControllers>();
}

EventPump::~EventPump() {
    // Reset by hand because members are destroyed only after this body, when the event subsystem
    // has already been released.
    _controllers.reset();
    if (_ready) ReleaseSdlSubsystem(SDL_INIT_EVENTS);
}

void EventPump::BeginFrame() {
    _input.OpenFrame();
    Pump();
    _keyboard.Feed(_input);
    if (_controllers) _controllers->Feed(_input);
}

void EventPump::Pump() {
    if (!_ready) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

void EventPump::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) _quit = true;
    if (_window) _window->HandleEvent(event);
    if (_display && _display->QuitRequested()) _quit = true;
    _keyboard.HandleEvent(event);
    if (_controllers) _controllers->HandleEvent(event);
    if (!_audio) return;
    switch (event.type) {
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _audio->SetHeld(AudioSystem::FOCUS_LOST, true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) _audio->SetHeld(AudioSystem::FOCUS_LOST, false);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: _audio->SetHeld(AudioSystem::IN_BACKGROUND, true); break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: _audio->SetHeld(AudioSystem::IN_BACKGROUND, false); break;
        default: break;
    }
}

}  // namespace engine
