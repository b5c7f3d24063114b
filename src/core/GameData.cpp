#include "core/GameData.h"

#include <algorithm>

#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"

namespace tagalong {
namespace {
engine::Preferences& Store() { return engine::Preferences::Global(); }

int Volume(const char* key, int defaultValue) {
    const nlohmann::ordered_json& values = Store().Values();
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (it->is_number_integer() && *it >= 0 && *it <= 100) return it->get<int>();
    engine::Log::Warning(std::string("Saved '") + key + "' is " + it->dump() + ", not a volume from 0 to 100; using " +
                         std::to_string(defaultValue));
    Store().SetInt(key, defaultValue);
    return defaultValue;
}

}  // namespace

int GameData::LastCompletedLevelIndex() { return Store().GetInt(LAST_COMPLETED_LEVEL_INDEX_ID, 0); }
void GameData::SetLastCompletedLevelIndex(int value) { Store().SetInt(LAST_COMPLETED_LEVEL_INDEX_ID, value); }

int GameData::LastPlayedLevelIndex() { return Store().GetInt(LAST_PLAYED_LEVEL_INDEX, 0); }
void GameData::SetLastPlayedLevelIndex(int value) { Store().SetInt(LAST_PLAYED_LEVEL_INDEX, value); }

int GameData::PlayedLevelCount() { return Store().GetInt(PLAYED_LEVEL_COUNT, 0); }
void GameData::SetPlayedLevelCount(int value) { Store().SetInt(PLAYED_LEVEL_COUNT, value); }

StartGameData GameData::CurrentStartGameData() {
    if (!Store().HasKey(CURRENT_START_GAME_DATA_KEY)) return StartGameData{};
    const std::string text = Store().GetString(CURRENT_START_GAME_DATA_KEY);
    if (!Store().HasKey(CURRENT_START_GAME_DATA_KEY)) return StartGameData{};   // not text: said and dropped
    if (auto data = StartGameData::FromJson(text)) return *data;
    // A damaged value must not stop the game from starting: every caller is served by Single.
    engine::Log::Warning(std::string("Saved '") + CURRENT_START_GAME_DATA_KEY + "' is not valid start data (" + engine::Excerpt(text) +
                         "); starting in Single mode");
    return StartGameData{};
}

void GameData::SetCurrentStartGameData(const StartGameData& data) {
    Store().SetString(CURRENT_START_GAME_DATA_KEY, data.ToJson());
}

std::optional<std::string> GameData::Language() {
    const nlohmann::ordered_json& values = Store().Values();
    auto it = values.find(LANGUAGE_KEY);
    if (it == values.end()) return std::nullopt;
    return it->is_string() ? it->get<std::string>() : it->dump();
}
void GameData::SetLanguage(const std::string& language) { Store().SetString(LANGUAGE_KEY, language); }

bool GameData::GhostShown() { return Store().GetInt(GHOST_KEY, 1) != 0; }
void GameData::SetGhostShown(bool shown) { Store().SetInt(GHOST_KEY, shown ? 1 : 0); }

GameData::ControlSize GameData::TouchControlSize() {
    const nlohmann::ordered_json& values = Store().Values();
    auto it = values.find(CONTROL_SIZE_KEY);
    if (it == values.end()) return ControlSize::Medium;
    if (it->is_number_integer() && *it >= 0 && *it <= 2) return static_cast<ControlSize>(it->get<int>());
    engine::Log::Warning(std::string("Saved '") + CONTROL_SIZE_KEY + "' is " + it->dump() +
                         ", not 0 (small), 1 (medium) or 2 (large); using 1");
    Store().SetInt(CONTROL_SIZE_KEY, static_cast<int>(ControlSize::Medium));
    return ControlSize::Medium;
}
void GameData::SetTouchControlSize(ControlSize size) { Store().SetInt(CONTROL_SIZE_KEY, static_cast<int>(size)); }

bool GameData::FullScreen() { return Store().GetInt(FULL_SCREEN_KEY, 0) != 0; }
void GameData::SetFullScreen(bool fullScreen) { Store().SetInt(FULL_SCREEN_KEY, fullScreen ? 1 : 0); }

std::string GameData::KeyBinding(Action action) {
    const auto i = static_cast<size_t>(action);
    const nlohmann::ordered_json& values = Store().Values();
    auto it = values.find(KEY_BINDING_KEYS[i]);
    if (it == values.end()) return DEFAULT_KEYS[i];
    return it->is_string() ? it->get<std::string>() : std::string();
}
void GameData::SetKeyBinding(Action action, const std::string& keyName) {
    Store().SetString(KEY_BINDING_KEYS[static_cast<size_t>(action)], keyName);
}

std::optional<ThemeId> GameData::Theme() {
    if (!Store().HasKey(THEME_KEY)) return std::nullopt;
    // A value that is not an integer reads as the default, whichever default is asked for.
    const int value = Store().GetInt(THEME_KEY, 0);
    if (value == 0 && Store().GetInt(THEME_KEY, 1) == 1) return std::nullopt;
    return static_cast<ThemeId>(value);
}

int GameData::MusicVolume() { return Volume(MUSIC_VOLUME_KEY, DEFAULT_MUSIC_VOLUME); }
void GameData::SetMusicVolume(int percent) { Store().SetInt(MUSIC_VOLUME_KEY, std::clamp(percent, 0, 100)); }
int GameData::SoundVolume() { return Volume(SOUND_VOLUME_KEY, DEFAULT_SOUND_VOLUME); }
void GameData::SetSoundVolume(int percent) { Store().SetInt(SOUND_VOLUME_KEY, std::clamp(percent, 0, 100)); }

void GameData::SetTheme(ThemeId theme) { Store().SetInt(THEME_KEY, static_cast<int32_t>(theme)); }

}  // namespace tagalong
