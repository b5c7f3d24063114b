#pragma once
#include <memory>

union SDL_Event;

#include "engine/input/Keyboard.h"
#include "engine/scene/EngineSystem.h"

namespace engine {

class AudioSystem;
class Display;
class GameControllers;
class Input;
class WindowDisplay;

// Once a frame, before anything reads input: takes every pending platform event and hands it to the
// window (full screen, closing), the keyboard and the game controllers, then feeds the
// named input. Add it before other input sources so that they feed after it. (Pointers reach the
// user interface through its own watch on the same events.)
class EventPump : public EngineSystem {
public:
    explicit EventPump(Input& input, Display* display = nullptr, bool controllers = true);
    ~EventPump() override;
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    void BeginFrame() override;
    void Pump();                       // the platform part of BeginFrame: events into devices

    // Set once the window is closed or the platform asks the game to quit.
    const bool& QuitRequested() const { return _quit; }
    Keyboard& GetKeyboard() { return _keyboard; }
    // Sound is held while the window has lost focus or the app is in the background.
    void SetAudio(AudioSystem* audio) { _audio = audio; }
    void HandleEvent(const SDL_Event& event);
    const GameControllers* Controllers() const { return _controllers.get(); }

private:
    Input& _input;
    Display* _display;
    AudioSystem* _audio = nullptr;
    WindowDisplay* _window;            // the display, when it is a window: only a window takes platform events
    Keyboard _keyboard;
    std::unique_ptr<GameControllers> _controllers;
    bool _ready = false;
    bool _quit = false;
};

}  // namespace engine
