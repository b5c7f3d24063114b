#include <gtest/gtest.h>

#include "core/GameData.h"
#include "engine/storage/Preferences.h"
#include "../support/GlobalPrefsFile.h"
#include "../support/LogCapture.h"

using namespace tagalong;
using engine::LogLevel;
using engine::Preferences;

TEST(GameData, AFreshInstallationStartsAtLevelZeroInSingleModeWithoutCreatingKeys) {
    GlobalPrefsFile prefs;
    EXPECT_EQ(GameData::LastPlayedLevelIndex(), 0);
    EXPECT_EQ(GameData::LastCompletedLevelIndex(), 0);
    EXPECT_EQ(GameData::PlayedLevelCount(), 0);
    EXPECT_EQ(GameData::CurrentStartGameData().GameMode, GameMode::Single);
    EXPECT_FALSE(Preferences::Global().HasKey(GameData::CURRENT_START_GAME_DATA_KEY));
    EXPECT_FALSE(std::filesystem::exists(prefs.File()));
}

TEST(GameData, StartParametersAreStoredAsCompactJsonText) {
    GlobalPrefsFile prefs;
    GameData::SetCurrentStartGameData(StartGameData(GameMode::Online));
    EXPECT_EQ(Preferences::Global().GetString("CurrentStartGameData"), R"({"GameMode":2})");
    EXPECT_EQ(GameData::CurrentStartGameData().GameMode, GameMode::Online);
    EXPECT_EQ(ReadText(prefs.File()), R"({"CurrentStartGameData":"{\"GameMode\":2}"})");
}

TEST(GameData, ReadsTheStoreOfAnExistingInstallation) {
    GlobalPrefsFile prefs;
    TempFolder folder;
    folder.Write("prefs.json", R"({"LastPlayedLevelIndex":3,"LastCompletedLevelIndex":2,"PlayedLevelCount":9,)"
                               R"("CurrentStartGameData":"{\"GameMode\":1}"})");
    Preferences::Global().Open(folder / "prefs.json");
    EXPECT_EQ(GameData::LastPlayedLevelIndex(), 3);
    EXPECT_EQ(GameData::LastCompletedLevelIndex(), 2);
    EXPECT_EQ(GameData::PlayedLevelCount(), 9);
    EXPECT_EQ(GameData::CurrentStartGameData().GameMode, GameMode::Multiple);
}

TEST(GameData, SavedStartParametersReadAsTheirModeOrAsSingle) {
    struct Case {
        const char* stored;
        GameMode expected;
        int warnings;
    };
    const Case cases[] = {
        {R"({"GameMode":1})", GameMode::Multiple, 0},
        {R"({"GameMode":2,"Level":4})", GameMode::Online, 0},   // other members are ignored
        {R"({})", GameMode::Single, 0},                           // no member: Single
        {R"({"Mode":1})", GameMode::Single, 0},
        {R"({"GameMode":)", GameMode::Single, 1},                 // not JSON: Single, with a warning
        {"", GameMode::Single, 1},
        {R"([1])", GameMode::Single, 1},
        {R"({"GameMode":"Online"})", GameMode::Single, 1},
    };
    GlobalPrefsFile prefs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Preferences::Global().SetString(GameData::CURRENT_START_GAME_DATA_KEY, c.stored);
        LogCapture log;
        EXPECT_EQ(GameData::CurrentStartGameData().GameMode, c.expected);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
    }
}

TEST(GameData, AStartParameterStoredAsANumberReadsAsSingle) {
    GlobalPrefsFile prefs;
    Preferences::Global().SetInt(GameData::CURRENT_START_GAME_DATA_KEY, 1);
    LogCapture log;
    EXPECT_EQ(GameData::CurrentStartGameData().GameMode, GameMode::Single);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// A volume that is not a whole number from 0 to 100 is replaced by the default with one warning;
// the rest of the saved progress stays as it was.
TEST(GameData, AVolumeOfTheWrongTypeOrRangeIsReplacedByItsDefault) {
    struct Case {
        const char* saved;
        int music, sound;
        int warnings;
    };
    const Case cases[] = {
        {R"({})", 70, 100, 0},
        {R"({"MusicVolume":0,"SoundVolume":100})", 0, 100, 0},
        {R"({"MusicVolume":101,"SoundVolume":-1})", 70, 100, 2},
        {R"({"MusicVolume":"loud","SoundVolume":50.5})", 70, 100, 2},
        {R"({"MusicVolume":true,"SoundVolume":30})", 70, 30, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        GlobalPrefsFile prefs;
        TempFolder folder;
        const std::string saved = std::string(c.saved).insert(1, R"("PlayedLevelCount":4)" + std::string(c.saved == std::string("{}") ? "" : ","));
        folder.Write("prefs.json", saved);
        Preferences::Global().Open(folder / "prefs.json");
        LogCapture log;
        EXPECT_EQ(GameData::MusicVolume(), c.music);
        EXPECT_EQ(GameData::SoundVolume(), c.sound);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        EXPECT_EQ(GameData::MusicVolume(), c.music);   // replaced: said once
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        EXPECT_EQ(GameData::PlayedLevelCount(), 4);
    }
}
