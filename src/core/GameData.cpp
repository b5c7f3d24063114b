#include "core/GameData.h"

#include <algorithm>

#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"

namespace tagalong {
namespace {
int Volume(engine::Preferences& store, const char* key, int defaultValue) {
    const nlohmann::ordered_json& values = store.Values();
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (it->is_number_integer() && *it >= 0 && *it <= 100) return it->get<int>();
    engine::Log::Warning(std::string("Saved '") + key + "' is " + it->dump() + ", not a volume from 0 to 100; using " +
                         std::to_string(defaultValue));
    store.SetInt(key, defaultValue);
    return defaultValue;
}

}  // namespace

GameData GameData::Of(engine::Scene& scene) { return GameData(scene.Context().Prefs()); }

int GameData::LastCompletedLevelIndex() const { return _store.GetInt(LAST_COMPLETED_LEVEL_INDEX_ID, 0); }
void GameData::SetLastCompletedLevelIndex(int value) const { _store.SetInt(LAST_COMPLETED_LEVEL_INDEX_ID, value); }

int GameData::LastPlayedLevelIndex() const { return _store.GetInt(LAST_PLAYED_LEVEL_INDEX, 0); }
void GameData::SetLastPlayedLevelIndex(int value) const { _store.SetInt(LAST_PLAYED_LEVEL_INDEX, value); }

int GameData::PlayedLevelCount() const { return _store.GetInt(PLAYED_LEVEL_COUNT, 0); }
void GameData::SetPlayedLevelCount(int value) const { _store.SetInt(PLAYED_LEVEL_COUNT, value); }

StartGameData GameData::CurrentStartGameData() const {
    if (!_store.HasKey(CURRENT_START_GAME_DATA_KEY)) return StartGameData{};
    const std::string text = _store.GetString(CURRENT_START_GAME_DATA_KEY);
    if (!_store.HasKey(CURRENT_START_GAME_DATA_KEY)) return StartGameData{};   // not text: said and dropped
    if (auto data = StartGameData::FromJson(text)) return *data;
    // A damaged value must not stop the game from starting: every caller is served by Single.
    engine::Log::Warning(std::string("Saved '") + CURRENT_START_GAME_DATA_KEY + "' is not valid start data (" + engine::Excerpt(text) +
                         "); starting in Single mode");
    return StartGameData{};
}

void GameData::SetCurrentStartGameData(const StartGameData& data) const {
    _store.SetString(CURRENT_START_GAME_DATA_KEY, data.ToJson());
}

std::optional<std::string> GameData::Language() const {
    const nlohmann::ordered_json& values = _store.Values();
    auto it = values.find(LANGUAGE_KEY);
    if (it == values.end()) return std::nullopt;
    return it->is_string() ? it->get<std::string>() : it->dump();
}
void GameData::SetLanguage(const std::string& language) const { _store.SetString(LANGUAGE_KEY, language); }

bool GameData::GhostShown() const { return _store.GetInt(GHOST_KEY, 1) != 0; }
void GameData::SetGhostShown(bool shown) const { _store.SetInt(GHOST_KEY, shown ? 1 : 0); }

GameData::ControlSize GameData::TouchControlSize() const {
    const nlohmann::ordered_json& values = _store.Values();
    auto it = values.find(CONTROL_SIZE_KEY);
    if (it == values.end()) return ControlSize::Medium;
    if (it->is_number_integer() && *it >= 0 && *it <= 2) return static_cast<ControlSize>(it->get<int>());
    engine::Log::Warning(std::string("Saved '") + CONTROL_SIZE_KEY + "' is " + it->dump() +
                         ", not 0 (small), 1 (medium) or 2 (large); using 1");
    _store.SetInt(CONTROL_SIZE_KEY, static_cast<int>(ControlSize::Medium));
    return ControlSize::Medium;
}
void GameData::SetTouchControlSize(ControlSize size) const { _store.SetInt(CONTROL_SIZE_KEY, static_cast<int>(size)); }

bool GameData::FullScreen() const { return _store.GetInt(FULL_SCREEN_KEY, 0) != 0; }
void GameData::SetFullScreen(bool fullScreen) const { _store.SetInt(FULL_SCREEN_KEY, fullScreen ? 1 : 0); }

std::string GameData::KeyBinding(Action action) const {
    const auto i = static_cast<size_t>(action);
    const nlohmann::ordered_json& values = _store.Values();
    auto it = values.find(KEY_BINDING_KEYS[i]);
    if (it == values.end()) return DEFAULT_KEYS[i];
    return it->is_string() ? it->get<std::string>() : std::string();
}
void GameData::SetKeyBinding(Action action, const std::string& keyName) const {
    _store.SetString(KEY_BINDING_KEYS[static_cast<size_t>(action)], keyName);
}

std::optional<ThemeId> GameData::Theme() const {
    if (!_store.HasKey(THEME_KEY)) return std::nullopt;
    // A value that is not an integer reads as the default, whichever default is asked for.
    const int value = _store.GetInt(THEME_KEY, 0);
    if (value == 0 && _store.GetInt(THEME_KEY, 1) == 1) return std::nullopt;
    return static_cast<ThemeId>(value);
}

int GameData::MusicVolume() const { return Volume(_store, MUSIC_VOLUME_KEY, DEFAULT_MUSIC_VOLUME); }
void GameData::SetMusicVolume(int percent) const { _store.SetInt(MUSIC_VOLUME_KEY, std::clamp(percent, 0, 100)); }
int GameData::SoundVolume() const { return Volume(_store, SOUND_VOLUME_KEY, DEFAULT_SOUND_VOLUME); }
void GameData::SetSoundVolume(int percent) const { _store.SetInt(SOUND_VOLUME_KEY, std::clamp(percent, 0, 100)); }

void GameData::SetTheme(ThemeId theme) const { _store.SetInt(THEME_KEY, static_cast<int32_t>(theme)); }

}  // namespace tagalong
