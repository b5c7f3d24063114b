#include "engine/sdl/SdlSubsystems.h"
#include "engine/input/GameControllers.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace engine {

GameControllers::GameControllers() {
    _ready = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Controllers already plugged in arrive as "added" events once events are polled.
}

GameControllers::~GameControllers() {
    // The controllers are closed first, while the subsystem they belong to is still running. It is
    // released only if the constructor managed to start it.
    for (Open& o : _open) SDL_GameControllerClose(static_cast<SDL_GameController*>(o.controller));
    if (_ready) ReleaseSdlSubsystem(SDL_INIT_GAMECONTROLLER);
}

void GameControllers::HandleEvent(const SDL_Event& event) {
    if (!_ready) return;
    // The same event field means two things: a device index when a controller is added, but an
    // instance id when one is removed. That is why Add looks up the instance id, which is what the
    // list is searched by.
    if (event.type == SDL_CONTROLLERDEVICEADDED) Add(event.cdevice.which);
    else if (event.type == SDL_CONTROLLERDEVICEREMOVED) Remove(event.cdevice.which);
}

void GameControllers::Add(int deviceIndex) {
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A controller already in the list is not opened again, so each has one entry and one matching
    // close.
    for (const Open& o : _open)
        if (o.instance == instance) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("A game controller was plugged in but cannot be opened: ") + SDL_GetError());
        return;
    }
    _open.push_back({instance, controller});
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
}

void GameControllers::Remove(int32_t instance) {
    auto it = std::find_if(_open.begin(), _open.end(), [&](const Open& o) { return o.instance == instance; });
    if (it == _open.end()) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->controller));
    _open.erase(it);
    Log::Info("Game controller disconnected");
}

float GameControllers::StickToAxis(int16_t raw) {
    // The raw range is lopsided: -32768 / 32767 falls just below -1, hence the limit.
    const float v = std::max(-1.f, static_cast<float>(raw) / 32767.f);
    const float magnitude = std::fabs(v);
    if (magnitude <= DEAD_ZONE) return 0;
    // Measured from the edge of the dead zone, so the value rises from 0 without a jump: a
    // magnitude of 0.625 gives 0.375 / 0.75 = 0.5. The sign is put back at the end.
    return std::copysign(std::min(1.f, (magnitude - DEAD_ZONE) / (1 - DEAD_ZONE)), v);
}

void GameControllers::Feed(Input& input) const {
    for (const Open& o : _open) {
        auto* c = static_cast<SDL_GameController*>(o.controller);
        float x = StickToAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX));
        const bool left = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        const bool right = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        if (left != right) x = right ? 1.f : -1.f;
        input.FeedAxis(Input::HORIZONTAL, x);
        float y = -StickToAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));   // SDL's y grows downwards
        const bool up = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP);
        const bool down = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        if (up != down) y = up ? 1.f : -1.f;
        input.FeedAxis(Input::VERTICAL, y);
        input.FeedButton(Input::SUBMIT, SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_A) != 0);
        input.FeedButton(Input::JUMP, SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_A) != 0);
        input.FeedButton(Input::BACK, SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_B) != 0 ||
                                           SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_BACK) != 0);
    }
}

}  // namespace engine
