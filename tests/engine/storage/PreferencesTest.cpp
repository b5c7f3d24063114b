#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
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

TEST(Preferences, ANumberTooLargeOrNestingTooDeepIsCorruptLikeAnyBadText) {
    const std::string cases[] = {R"({"LastPlayedLevelIndex":1e400})", R"({"PlayedLevelCount":-1e999,"x":1})",
                                 "{\"deep\":" + std::string(500, '[') + std::string(500, ']') + "}"};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        TempFolder folder;
        folder.Write("prefs.json", text);
        LogCapture log;
        Preferences prefs(folder / "prefs.json");
        EXPECT_FALSE(prefs.HasKey("LastPlayedLevelIndex"));
        EXPECT_EQ(ReadText(folder / "prefs.json.corrupt-1"), text);
        ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    }
}

// Only a file whose text was read and found bad is moved aside. Something else at the path, or a
// file this run may not read, is left exactly as it is: the run plays on defaults and saves nothing.
TEST(Preferences, AFolderAtThePathIsLeftAloneAndNothingIsSaved) {
    TempFolder folder;
    folder.Write("prefs.json/keep.txt", "someone's files");
    LogCapture log;
    Preferences prefs(folder / "prefs.json");
    EXPECT_FALSE(prefs.HasKey("LastPlayedLevelIndex"));
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.corrupt-1"));
    EXPECT_EQ(ReadText(folder / "prefs.json" / "keep.txt"), "someone's files");
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(log.lines[0].second.find("not a regular file"), std::string::npos) << log.lines[0].second;

    EXPECT_FALSE(prefs.SetInt("PlayedLevelCount", 1)) << "not saved";
    EXPECT_EQ(prefs.GetInt("PlayedLevelCount"), 1) << "kept in memory";
    EXPECT_EQ(log.lines.size(), 1u) << "said once";
    EXPECT_TRUE(std::filesystem::is_directory(folder / "prefs.json"));
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.tmp"));
}

namespace {

// What a run that may not read `file` does with it: "" when it says so in one line, plays on defaults
// and claims no save, otherwise what it did wrong.
std::string OpenWithoutReadPermission(const std::filesystem::path& file) {
    LogCapture log;
    Preferences prefs(file);
    if (prefs.GetInt("LastPlayedLevelIndex") != 0) return "read the file anyway";
    if (log.Count(LogLevel::Error) != 1 || log.lines[0].second.find("Permission denied") == std::string::npos)
        return "did not say why in one line";
    if (prefs.SetInt("LastPlayedLevelIndex", 5)) return "claimed to have saved";
    return "";
}

// Root reads every file whatever its permissions, so as root the run is made by a child process that
// has become the unprivileged user "nobody".
std::string AsAnOrdinaryUser(const std::function<std::string()>& body) {
    if (::geteuid() != 0) return body();
    int result[2];
    if (::pipe(result) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(result[0]);
        const std::string problem = ::setgid(65534) == 0 && ::setuid(65534) == 0 ? body() : "cannot become nobody";
        (void)!::write(result[1], problem.data(), problem.size());
        ::_exit(0);
    }
    ::close(result[1]);
    std::string problem;
    char buffer[256];
    for (ssize_t n; (n = ::read(result[0], buffer, sizeof buffer)) > 0;) problem.append(buffer, static_cast<size_t>(n));
    ::close(result[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? problem : "the child crashed";
}

}  // namespace

TEST(Preferences, AFileThisRunMayNotReadIsLeftAloneAndNeverOverwritten) {
    TempFolder folder;
    const auto file = folder.Write("prefs.json", R"({"LastPlayedLevelIndex":4})");
    // Anyone may write in the folder, so moving the file aside or saving over it would succeed.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
    std::filesystem::permissions(file, std::filesystem::perms::none);
    EXPECT_EQ(AsAnOrdinaryUser([&] { return OpenWithoutReadPermission(file); }), "");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(ReadText(file), R"({"LastPlayedLevelIndex":4})");
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.corrupt-1"));
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.tmp"));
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
