#include <gtest/gtest.h>

#include "core/GameData.h"
#include "engine/storage/Preferences.h"
#include "../support/PrefsFile.h"
#include "../support/LogCapture.h"

using namespace tagalong;
using engine::LogLevel;
using engine::Preferences;

TEST(GameData, AFreshInstallationStartsAtLevelZeroInSingleModeWithoutCreatingKeys) {
    Preferences store;
    PrefsFile prefs(store);
    EXPECT_EQ(GameData(store).LastPlayedLevelIndex(), 0);
    EXPECT_EQ(GameData(store).LastCompletedLevelIndex(), 0);
    EXPECT_EQ(GameData(store).PlayedLevelCount(), 0);
    EXPECT_EQ(GameData(store).CurrentStartGameData().GameMode, GameMode::Single);
    EXPECT_FALSE(store.HasKey(GameData::CURRENT_START_GAME_DATA_KEY));
    EXPECT_FALSE(std::filesystem::exists(prefs.File()));
}

TEST(GameData, StartParametersAreStoredAsCompactJsonText) {
    Preferences store;
    PrefsFile prefs(store);
    GameData(store).SetCurrentStartGameData(StartGameData(GameMode::Online));
    EXPECT_EQ(store.GetString("CurrentStartGameData"), R"({"GameMode":2})");
    EXPECT_EQ(GameData(store).CurrentStartGameData().GameMode, GameMode::Online);
    EXPECT_EQ(ReadText(prefs.File()), R"({"CurrentStartGameData":"{\"GameMode\":2}"})");
}

TEST(GameData, ReadsTheStoreOfAnExistingInstallation) {
    Preferences store;
    PrefsFile prefs(store);
    TempFolder folder;
    folder.Write("prefs.json", R"({"LastPlayedLevelIndex":3,"LastCompletedLevelIndex":2,"PlayedLevelCount":9,)"
                               R"("CurrentStartGameData":"{\"GameMode\":1}"})");
    store.Open(folder / "prefs.json");
    EXPECT_EQ(GameData(store).LastPlayedLevelIndex(), 3);
    EXPECT_EQ(GameData(store).LastCompletedLevelIndex(), 2);
    EXPECT_EQ(GameData(store).PlayedLevelCount(), 9);
    EXPECT_EQ(GameData(store).CurrentStartGameData().GameMode, GameMode::Multiple);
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
    Preferences store;
    PrefsFile prefs(store);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store.SetString(GameData::CURRENT_START_GAME_DATA_KEY, c.stored);
        LogCapture log;
        EXPECT_EQ(GameData(store).CurrentStartGameData().GameMode, c.expected);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
    }
}

TEST(GameData, AStartParameterStoredAsANumberReadsAsSingle) {
    Preferences store;
    PrefsFile prefs(store);
    store.SetInt(GameData::CURRENT_START_GAME_DATA_KEY, 1);
    LogCapture log;
    EXPECT_EQ(GameData(store).CurrentStartGameData().GameMode, GameMode::Single);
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
        Preferences store;
        PrefsFile prefs(store);
        TempFolder folder;
        const std::string saved = std::string(c.saved).insert(1, R"("PlayedLevelCount":4)" + std::string(c.saved == std::string("{}") ? "" : ","));
        folder.Write("prefs.json", saved);
        store.Open(folder / "prefs.json");
        LogCapture log;
        EXPECT_EQ(GameData(store).MusicVolume(), c.music);
        EXPECT_EQ(GameData(store).SoundVolume(), c.sound);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        EXPECT_EQ(GameData(store).MusicVolume(), c.music);   // replaced: said once
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        EXPECT_EQ(GameData(store).PlayedLevelCount(), 4);
    }
}
