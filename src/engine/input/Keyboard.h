#pragma once
#include <array>

union SDL_Event;

namespace engine {

// The keyboard as a source of the named input: the arrows and A/D steer "Horizontal" (left -1,
// right +1, both 0), Space, W and Up hold "Jump". Keys are physical positions, so the same keys
// work on every layout. State follows the key events, so synthetic events steer it too.
class Keyboard {
public:
    void HandleEvent(const SDL_Event& event);
    void Feed() const;                 // into engine::Input, once per frame
    void ReleaseAll();                 // focus lost: nothing stays held
    float Horizontal() const;
    bool Jump() const;
    bool Back() const;

private:
    bool Held(int scancode) const { return scancode >= 0 && scancode < KEYS && _held[scancode]; }
    static constexpr int KEYS = 512;
    std::array<bool, KEYS> _held{};
};

}  // namespace engine
