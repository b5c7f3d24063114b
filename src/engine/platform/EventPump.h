#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/input/Keyboard.h"
#include "engine/scene/EngineSystem.h"

namespace engine {

class Display;
class GameControllers;

// Once a frame, before anything reads input: takes every pending platform event and hands it to the
// display (resizing, full screen, closing), the keyboard, the game controllers and the pointers,
// then feeds the named input. Add it before other input sources so that they feed after it.
class EventPump : public EngineSystem {
public:
    explicit EventPump(Display* display = nullptr, bool controllers = true);
    ~EventPump() override;
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    void BeginFrame() override;
    void Pump();                       // the platform part of BeginFrame: events into devices

    // Set once the window is closed or the platform asks the game to quit.
    const bool& QuitRequested() const { return _quit; }
    Keyboard& GetKeyboard() { return _keyboard; }
    const GameControllers* Controllers() const { return _controllers.get(); }

private:
    void HandlePointer(const union SDL_Event& event);
    int TouchId(int64_t finger, bool create);

    Display* _display;
    Keyboard _keyboard;
    std::unique_ptr<GameControllers> _controllers;
    std::vector<std::pair<int64_t, int>> _touches;   // finger to pointer id while held
    bool _ready = false;
    bool _quit = false;
};

}  // namespace engine
