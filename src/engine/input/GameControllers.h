#pragma once
#include <cstdint>
#include <vector>

union SDL_Event;

namespace engine {

class Input;

// Game controllers as a source of the named input, plugged in or out while the game runs: the left
// stick (past a dead zone) and the d-pad steer "Horizontal", the south face button holds "Jump".
class GameControllers {
public:
    static constexpr float DEAD_ZONE = 0.25f;   // of the stick's travel; rests and drifts stay 0

    GameControllers();                 // starts SDL's controller support; without it, none are seen
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    void HandleEvent(const SDL_Event& event);
    void Feed(Input& input) const;     // once per frame
    int Count() const { return static_cast<int>(_open.size()); }

    // A raw stick reading (-32768 to 32767) as a direction: 0 inside the dead zone, then growing
    // evenly to 1 at full travel.
    static float StickToAxis(int16_t raw);

private:
    struct Open {
        int32_t instance;
        void* controller;              // SDL_GameController
    };
    void Add(int deviceIndex);
    void Remove(int32_t instance);
    std::vector<Open> _open;
    bool _ready = false;
};

}  // namespace engine
