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
    void Feed();                       // into engine::Input, once per frame
    void ReleaseAll();                 // focus lost: nothing stays held
    float Horizontal() const;
    bool Jump() const;
    bool Back() const;

private:
    // Pressed since the last frame counts as held for one frame: a tap shorter than a frame is a tap.
    bool Held(int scancode) const { return scancode >= 0 && scancode < KEYS && (_held[scancode] || _pressed[scancode]); }
    static constexpr int KEYS = 512;
    std::array<bool, KEYS> _held{};
    std::array<bool, KEYS> _pressed{};   // went down since the last Feed
};

}  // namespace engine
