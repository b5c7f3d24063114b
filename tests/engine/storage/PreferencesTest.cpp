#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/storage/Preferences.h"
#include "../../support/LogCapture.h"
#include "../../support/TempFolder.h"

using engine::LogLevel;
using engine::Preferences;

TEST(Preferences, FirstRunReadsDefaultsAndCreatesNothing) {
    TempFolder folder;
    Preferences prefs(folder / "prefs.json");
    EXPECT_FALSE(prefs.HasKey("LastPlayedLevelIndex"));
    EXPECT_EQ(prefs.GetInt("LastPlayedLevelIndex"), 0);
    EXPECT_EQ(prefs.GetInt("LastPlayedLevelIndex", 7), 7);
    EXPECT_EQ(prefs.GetString("noads"), "");
    EXPECT_FALSE(prefs.HasKey("noads"));
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json"));
}

TEST(Preferences, WritesOneJsonObjectThatAnotherRunReadsBack) {
    TempFolder folder;
    {
        Preferences prefs(folder / "prefs.json");
        EXPECT_TRUE(prefs.SetInt("LastPlayedLevelIndex", 3));
        EXPECT_TRUE(prefs.SetString("CurrentStartGameData", "{\"GameMode\":0}"));
        EXPECT_TRUE(prefs.SetInt("LastPlayedLevelIndex", -4));
    }
    EXPECT_EQ(ReadText(folder / "prefs.json"), R"({"LastPlayedLevelIndex":-4,"CurrentStartGameData":"{\"GameMode\":0}"})");
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.tmp"));
    Preferences again(folder / "prefs.json");
    EXPECT_EQ(again.GetInt("LastPlayedLevelIndex"), -4);
    EXPECT_EQ(again.GetString("CurrentStartGameData"), "{\"GameMode\":0}");
}

TEST(Preferences, ValuesOfAnotherTypeReadAsTheDefaultAndSurviveRewrites) {
    TempFolder folder;
    folder.Write("prefs.json", R"({"text":"5","number":5,"big":4294967296,"real":1.5,"flag":true})");
    Preferences prefs(folder / "prefs.json");
    EXPECT_EQ(prefs.GetInt("text", -1), -1);
    EXPECT_EQ(prefs.GetString("number", "none"), "none");
    EXPECT_EQ(prefs.GetInt("big", -1), -1) << "beyond 32 bits";
    EXPECT_EQ(prefs.GetInt("real", -1), -1);
    EXPECT_TRUE(prefs.HasKey("flag"));
    prefs.SetInt("number", 6);
    EXPECT_EQ(ReadText(folder / "prefs.json"), R"({"text":"5","number":6,"big":4294967296,"real":1.5,"flag":true})");
}

TEST(Preferences, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string cases[] = {"{\"LastPlayedLevelIndex\":3", "", "[1,2,3]", "\"text\""};
    for (const std::string& text : cases) {
        SCOPED_TRACE("file text: " + text);
        TempFolder folder;
        folder.Write("prefs.json.corrupt-1", "an earlier damaged file");
        folder.Write("prefs.json", text);
        LogCapture log;
        Preferences prefs(folder / "prefs.json");
        EXPECT_FALSE(prefs.HasKey("LastPlayedLevelIndex"));
        EXPECT_EQ(ReadText(folder / "prefs.json.corrupt-2"), text);
        EXPECT_EQ(ReadText(folder / "prefs.json.corrupt-1"), "an earlier damaged file");
        EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json"));
        ASSERT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_NE(log.lines[0].second.find("prefs.json.corrupt-2"), std::string::npos) << log.lines[0].second;

        prefs.SetInt("PlayedLevelCount", 1);
        EXPECT_EQ(ReadText(folder / "prefs.json"), R"({"PlayedLevelCount":1})");
    }
}

TEST(Preferences, AWriteThatCannotBeSavedIsReportedAndKeptInMemory) {
    TempFolder folder;
    folder.Write("not-a-folder", "a file where the folder should be");
    LogCapture log;
    Preferences prefs(folder / "not-a-folder" / "prefs.json");
    EXPECT_FALSE(prefs.SetInt("PlayedLevelCount", 2));
    EXPECT_EQ(prefs.GetInt("PlayedLevelCount"), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(Preferences, ListenersHearEveryWriteWithItsValue) {
    TempFolder folder;
    Preferences prefs(folder / "prefs.json");
    std::vector<std::string> heard;
    const int id = prefs.AddListener([&](std::string_view key, const nlohmann::json& value) {
        heard.push_back(std::string(key) + "=" + value.dump());
    });
    prefs.SetInt("a", 1);
    prefs.SetString("b", "x");
    prefs.RemoveListener(id);
    prefs.SetInt("c", 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a=1", "b=\"x\""}));
}

// A child process writes versions of the store as fast as it can and is killed at a random moment;
// the file on disk must always be one whole version: {"version":N,"padding":"<N repeated>"}.
TEST(Preferences, AProcessKilledWhileWritingLeavesTheOldOrTheNewFileNeverATornOne) {
    TempFolder folder;
    const auto file = folder / "prefs.json";
    auto padding = [](int version) { return std::string(4096 + version % 7 * 1000, static_cast<char>('a' + version % 26)); };
    {
        Preferences initial(file);
        initial.SetString("padding", padding(0));
        initial.SetInt("version", 0);
    }
    int lastVersion = 0;
    for (int round = 0; round < 40; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            Preferences prefs(file);
            for (int version = prefs.GetInt("version") + 1;; ++version) {
                // Every write saves the whole store: between these two the file holds the new
                // padding with the old version, itself a complete write.
                prefs.SetString("padding", padding(version));
                prefs.SetInt("version", version);
                if (ready[1] >= 0) {   // the parent starts its clock once a whole version is down
                    const char byte = 1;
                    (void)!::write(ready[1], &byte, 1);
                    ::close(ready[1]);
                    ready[1] = -1;
                }
            }
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child never got to write";
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(round * 1373 % 9000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string text = ReadText(file);
        nlohmann::json stored;
        ASSERT_NO_THROW(stored = nlohmann::json::parse(text)) << "round " << round << ": torn file: " << text.substr(0, 80);
        ASSERT_TRUE(stored["version"].is_number_integer());
        const int version = stored["version"];
        const std::string storedPadding = stored["padding"];
        EXPECT_TRUE(storedPadding == padding(version) || storedPadding == padding(version + 1))
            << "round " << round << ": padding of another version";
        EXPECT_GE(version, lastVersion) << "an older version came back";
        lastVersion = version;
    }
    EXPECT_GT(lastVersion, 0) << "the child never got to write";
}
