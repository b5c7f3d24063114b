#pragma once
#include <optional>
#include <string>

#include "core/StartGameData.h"
#include "core/ThemeId.h"

namespace tagalong {

// The saved progress and start parameters, read from and written to the preference store on every
// access; nothing is cached.
class GameData {
public:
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
    static int LastCompletedLevelIndex();
    static void SetLastCompletedLevelIndex(int value);
    // The level being played or to be played next; may hold the catalogue's size after the last level.
    static int LastPlayedLevelIndex();
    static void SetLastPlayedLevelIndex(int value);
    // Levels finished in total.
    static int PlayedLevelCount();
    static void SetPlayedLevelCount(int value);
    // Single when nothing is saved, and (with a warning) when the saved text is unreadable.
    static StartGameData CurrentStartGameData();
    static void SetCurrentStartGameData(const StartGameData& data);
    // The theme the player chose on the menu; none when nothing is saved (older saves) or the saved
    // value is not an integer.
    static std::optional<ThemeId> Theme();
    static void SetTheme(ThemeId theme);
    // Percentages, 0 to 100. A saved value of another type or out of range is replaced by the
    // default, with a warning; the other preferences are kept.
    static int MusicVolume();
    static void SetMusicVolume(int percent);
    static int SoundVolume();
    static void SetSoundVolume(int percent);
    // The interface language the player chose ("en", "zh"); none while the player has chosen none
    // (the system's language is taken then). Whether the game has it is for the caller to say.
    static std::optional<std::string> Language();
    static void SetLanguage(const std::string& language);
    static bool GhostShown();
    static void SetGhostShown(bool shown);
    // Another value than 0, 1 or 2 is replaced by Medium, with a warning.
    static ControlSize TouchControlSize();
    static void SetTouchControlSize(ControlSize size);
    static bool FullScreen();
    static void SetFullScreen(bool fullScreen);
    // The saved name ("" for a value that is not a text), or the default when none is saved;
    // whether a key has that name is for the keyboard to say.
    static std::string KeyBinding(Action action);
    static void SetKeyBinding(Action action, const std::string& keyName);
};

}  // namespace tagalong
