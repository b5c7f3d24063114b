#pragma once
#include <optional>

#include "engine/render/Rect.h"

namespace engine {
class Keyboard;
class Preferences;
class WindowDisplay;
}  // namespace engine

namespace tagalong {

// Keeps the keyboard and the window on the saved settings: the key bindings (a saved name no key
// has, or a key bound twice, is replaced by the defaults with a warning) and full screen, applied
// at the start and the moment they are written. The window's size and full-screen state are kept
// for the next start: a full-screen toggle (F11) is saved as it happens, the size at the end.
class GameSettings {
public:
    GameSettings(engine::Preferences& preferences, engine::Keyboard* keyboard, engine::WindowDisplay* window);
    ~GameSettings();
    GameSettings(const GameSettings&) = delete;
    GameSettings& operator=(const GameSettings&) = delete;

    // The saved window size, when there is one a window can open at.
    static std::optional<engine::SizeI> SavedWindowSize(const engine::Preferences& preferences);
    // After each frame: notices full screen switched by its keys.
    void AfterFrame();
    // Saves the window's last size as a window.
    void SaveWindowSize(engine::SizeI startSize);

private:
    void ApplyBindings();

    engine::Preferences& _preferences;
    engine::Keyboard* _keyboard;
    engine::WindowDisplay* _window;
    bool _fullscreen = false;        // as last seen or asked
    engine::SizeI _windowedSize{};   // the last size seen while not full screen
    int _listener;
};

}  // namespace tagalong
