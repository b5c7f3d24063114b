#pragma once
#include <array>
#include <string>
#include <string_view>

union SDL_Event;

namespace engine {

class Input;

// The keys bound to the game's four actions, as scan codes (physical positions, so the same keys
// work on every layout).
struct KeyBindings {
    int left, right, jump, pause;
    static KeyBindings Defaults();   // Left, Right, Space, Escape
};

// The keyboard as a source of the named input. The bound keys steer "Horizontal" (left -1, right
// +1, both 0), hold "Jump" and "Back"; the defaults' other keys (A, D, W, Up) keep working unless
// bound to another action. Up and Down steer "Vertical" and Enter or Space hold "Submit" in menus.
// State follows the key events, so synthetic events steer it too.
class Keyboard {
public:
    void HandleEvent(const SDL_Event& event);
    void Feed(Input& input);           // once per frame
    void ReleaseAll();                 // focus lost: nothing stays held
    void SetBindings(const KeyBindings& bindings) { _bindings = bindings; }
    const KeyBindings& Bindings() const { return _bindings; }
    float Horizontal() const;
    bool Jump() const;
    bool Back() const;

    // A key's name as the settings show and keep it ("Left", "Space", "P"); "" for none.
    static std::string KeyName(int scancode);
    // The scan code of a named key; -1 for a name no key has.
    static int ScancodeNamed(std::string_view name);

private:
    // Pressed since the last frame counts as held for one frame: a tap shorter than a frame is a tap.
    bool Held(int scancode) const { return scancode >= 0 && scancode < KEYS && (_held[scancode] || _pressed[scancode]); }
    // One of the defaults' extra keys for an action: held, unless another action is bound to it.
    bool ExtraHeld(int scancode, int action) const;
    static constexpr int KEYS = 512;
    std::array<bool, KEYS> _held{};
    std::array<bool, KEYS> _pressed{};   // went down since the last Feed
    int _lastPressed = -1;               // the last key that went down since the last Feed
    KeyBindings _bindings = KeyBindings::Defaults();
};

}  // namespace engine
