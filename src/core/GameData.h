#pragma once
#include <optional>
#include <string>

#include "core/StartGameData.h"
#include "core/ThemeId.h"

namespace engine {
class Preferences;
class Scene;
}  // namespace engine

namespace tagalong {

// The saved progress and start parameters, read from and written to a preference store on every
// access; nothing is cached.
class GameData {
public:
    explicit GameData(engine::Preferences& store) : _store(store) {}

    static constexpr const char* LAST_COMPLETED_LEVEL_INDEX_ID = "LastCompletedLevelIndex";
    static constexpr const char* LAST_PLAYED_LEVEL_INDEX = "LastPlayedLevelIndex";
    static constexpr const char* PLAYED_LEVEL_COUNT = "PlayedLevelCount";
    static constexpr const char* CURRENT_START_GAME_DATA_KEY = "CurrentStartGameData";
    static constexpr const char* THEME_KEY = "Theme";
    static constexpr const char* MUSIC_VOLUME_KEY = "MusicVolume";
    static constexpr const char* SOUND_VOLUME_KEY = "SoundVolume";
    static constexpr const char* LANGUAGE_KEY = "Language";
    static constexpr const char* GHOST_KEY = "Ghost";                  // 0 hides the best run's ghost
    static constexpr const char* CONTROL_SIZE_KEY = "ControlSize";     // the on-screen controls
    static constexpr const char* FULL_SCREEN_KEY = "FullScreen";       // 1 full screen, 0 a window
    static constexpr const char* WINDOW_WIDTH_KEY = "WindowWidth";     // the window's last size
    static constexpr const char* WINDOW_HEIGHT_KEY = "WindowHeight";
    // The key bound to each action, by its name ("Left", "Space").
    enum class Action { Left, Right, Jump, Pause };
    static constexpr const char* KEY_BINDING_KEYS[] = {"KeyLeft", "KeyRight", "KeyJump", "KeyPause"};
    static constexpr const char* DEFAULT_KEYS[] = {"Left", "Right", "Space", "Escape"};
    enum class ControlSize { Small = 0, Medium = 1, Large = 2 };
    static constexpr int DEFAULT_MUSIC_VOLUME = 70;
    static constexpr int DEFAULT_SOUND_VOLUME = 100;

    // Finished levels, capped at the catalogue's size by the game manager.
    int LastCompletedLevelIndex() const;
    void SetLastCompletedLevelIndex(int value) const;
    // The level being played or to be played next; may hold the catalogue's size after the last level.
    int LastPlayedLevelIndex() const;
    void SetLastPlayedLevelIndex(int value) const;
    // Levels finished in total.
    int PlayedLevelCount() const;
    void SetPlayedLevelCount(int value) const;
    // Single when nothing is saved, and (with a warning) when the saved text is unreadable.
    StartGameData CurrentStartGameData() const;
    void SetCurrentStartGameData(const StartGameData& data) const;
    // The theme the player chose on the menu; none when nothing is saved (older saves) or the saved
    // value is not an integer.
    std::optional<ThemeId> Theme() const;
    void SetTheme(ThemeId theme) const;
    // Percentages, 0 to 100. A saved value of another type or out of range is replaced by the
    // default, with a warning; the other preferences are kept.
    int MusicVolume() const;
    void SetMusicVolume(int percent) const;
    int SoundVolume() const;
    void SetSoundVolume(int percent) const;
    // The interface language the player chose ("en", "zh"); none while the player has chosen none
    // (the system's language is taken then). Whether the game has it is for the caller to say.
    std::optional<std::string> Language() const;
    void SetLanguage(const std::string& language) const;
    bool GhostShown() const;
    void SetGhostShown(bool shown) const;
    // Another value than 0, 1 or 2 is replaced by Medium, with a warning.
    ControlSize TouchControlSize() const;
    void SetTouchControlSize(ControlSize size) const;
    bool FullScreen() const;
    void SetFullScreen(bool fullScreen) const;
    // The saved name ("" for a value that is not a text), or the default when none is saved;
    // whether a key has that name is for the keyboard to say.
    std::string KeyBinding(Action action) const;
    void SetKeyBinding(Action action, const std::string& keyName) const;

    // The game's values in the store of the scene's context.
    static GameData Of(engine::Scene& scene);

private:
    engine::Preferences& _store;
};

}  // namespace tagalong
