#include "app/GameSettings.h"

#include <array>

#include "core/GameData.h"
#include "engine/input/Keyboard.h"
#include "engine/log/Log.h"
#include "engine/platform/DisplaySize.h"
#include "engine/platform/WindowDisplay.h"
#include "engine/storage/Preferences.h"

namespace tagalong {
namespace {

constexpr std::array<GameData::Action, 4> ACTIONS = {GameData::Action::Left, GameData::Action::Right, GameData::Action::Jump,
                                                     GameData::Action::Pause};

// The saved bindings as scan codes; a bad one is replaced by the defaults, saying so.
engine::KeyBindings SavedBindings(engine::Preferences& preferences) {
    const GameData saved(preferences);
    std::array<int, 4> codes{};
    bool bad = false;
    for (size_t i = 0; i < ACTIONS.size(); ++i) {
        const std::string name = saved.KeyBinding(ACTIONS[i]);
        codes[i] = engine::Keyboard::ScancodeNamed(name);
        if (codes[i] < 0) {
            const nlohmann::ordered_json& values = preferences.Values();
            const auto value = values.find(GameData::KEY_BINDING_KEYS[i]);
            engine::Log::Warning(std::string("Saved '") + GameData::KEY_BINDING_KEYS[i] + "' is " +
                                 (value == values.end() ? std::string("missing") : value->dump()) +
                                 ", not the name of a key; using " + GameData::DEFAULT_KEYS[i]);
            saved.SetKeyBinding(ACTIONS[i], GameData::DEFAULT_KEYS[i]);
            codes[i] = engine::Keyboard::ScancodeNamed(GameData::DEFAULT_KEYS[i]);
        }
    }
    for (size_t i = 0; i < codes.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (codes[i] == codes[j]) bad = true;
    if (bad) {
        engine::Log::Warning("Saved key bindings bind one key to two actions; using the default keys");
        for (size_t i = 0; i < ACTIONS.size(); ++i) {
            saved.SetKeyBinding(ACTIONS[i], GameData::DEFAULT_KEYS[i]);
            codes[i] = engine::Keyboard::ScancodeNamed(GameData::DEFAULT_KEYS[i]);
        }
    }
    return {codes[0], codes[1], codes[2], codes[3]};
}

bool IsBindingKey(std::string_view key) {
    for (const char* k : GameData::KEY_BINDING_KEYS)
        if (key == k) return true;
    return false;
}

}  // namespace

std::optional<engine::SizeI> GameSettings::SavedWindowSize(const engine::Preferences& prefs) {
    const engine::SizeI size{prefs.GetInt(GameData::WINDOW_WIDTH_KEY, 0), prefs.GetInt(GameData::WINDOW_HEIGHT_KEY, 0)};
    if (size.w == 0 && size.h == 0) return std::nullopt;
    if (engine::DisplaySize::Fits(size)) return size;
    engine::Log::Warning("Saved window size " + std::to_string(size.w) + " x " + std::to_string(size.h) + " is not " +
                         engine::DisplaySize::Range() + "; opening at the default size");
    return std::nullopt;
}

GameSettings::GameSettings(engine::Preferences& preferences, engine::Keyboard* keyboard, engine::WindowDisplay* window)
    : _preferences(preferences), _keyboard(keyboard), _window(window) {
    ApplyBindings();
    _fullscreen = GameData(preferences).FullScreen();
    if (_window) {
        _windowedSize = _window->WindowSize();
        if (_fullscreen) _window->SetFullscreen(true);
    }
    // The written value itself: reading the store back from inside its listener could write again.
    _listener = preferences.AddListener([this](std::string_view key, const nlohmann::json& value) {
        if (IsBindingKey(key) && _keyboard) {
            const int code = value.is_string() ? engine::Keyboard::ScancodeNamed(value.get<std::string>()) : -1;
            if (code < 0) return;
            engine::KeyBindings b = _keyboard->Bindings();
            if (key == GameData::KEY_BINDING_KEYS[0]) b.left = code;
            if (key == GameData::KEY_BINDING_KEYS[1]) b.right = code;
            if (key == GameData::KEY_BINDING_KEYS[2]) b.jump = code;
            if (key == GameData::KEY_BINDING_KEYS[3]) b.pause = code;
            _keyboard->SetBindings(b);
        }
        if (key == GameData::FULL_SCREEN_KEY) {
            _fullscreen = value.is_number_integer() && value != 0;
            if (_window) _window->SetFullscreen(_fullscreen);
        }
    });
}

GameSettings::~GameSettings() { _preferences.RemoveListener(_listener); }

void GameSettings::ApplyBindings() {
    const engine::KeyBindings bindings = SavedBindings(_preferences);
    if (_keyboard) _keyboard->SetBindings(bindings);
}

void GameSettings::AfterFrame() {
    if (!_window) return;
    const bool fullscreen = _window->IsFullscreen();
    if (!fullscreen) _windowedSize = _window->WindowSize();
    if (fullscreen != _fullscreen) {
        _fullscreen = fullscreen;
        GameData(_preferences).SetFullScreen(fullscreen);
    }
}

void GameSettings::SaveWindowSize(engine::SizeI startSize) {
    if (!_window || !engine::DisplaySize::Fits(_windowedSize)) return;
    engine::Preferences& prefs = _preferences;
    // A window left at the size the next start opens at anyway writes nothing, so a window run
    // and its headless replay keep the same trace.
    if (prefs.GetInt(GameData::WINDOW_WIDTH_KEY, startSize.w) == _windowedSize.w &&
        prefs.GetInt(GameData::WINDOW_HEIGHT_KEY, startSize.h) == _windowedSize.h)
        return;
    prefs.SetInt(GameData::WINDOW_WIDTH_KEY, _windowedSize.w);
    prefs.SetInt(GameData::WINDOW_HEIGHT_KEY, _windowedSize.h);
}

}  // namespace tagalong
