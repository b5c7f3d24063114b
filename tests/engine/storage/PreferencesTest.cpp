#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "engine/storage/Preferences.h"
#include "../../support/LogCapture.h"
#include "../../support/PrivateMounts.h"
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
    // Asking for a missing key must not add it: the GetString above returned the default and
    // stored nothing.
    EXPECT_FALSE(prefs.HasKey("noads"));
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json"));
}

// The application names its own folder: the engine spells no game's name.
TEST(Preferences, TheDefaultPathLiesInTheFolderOfTheNamesTheApplicationGives) {
    TempFolder folder;
    const char* before = std::getenv("XDG_DATA_HOME");
    const std::string saved = before ? before : "";
    ::setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    const std::filesystem::path path = engine::Preferences::DefaultPath("Some Studio", "Some Game");
    if (before) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(path.parent_path(), folder / "Some Studio" / "Some Game");
    EXPECT_EQ(path.filename(), "prefs.json");
}

TEST(Preferences, WritesOneJsonObjectThatAnotherRunReadsBack) {
    TempFolder folder;
    {
        Preferences prefs(folder / "prefs.json");
        EXPECT_TRUE(prefs.SetInt("LastPlayedLevelIndex", 3));
        EXPECT_TRUE(prefs.SetString("CurrentStartGameData", "{\"GameMode\":0}"));
        EXPECT_TRUE(prefs.SetInt("LastPlayedLevelIndex", -4));
    }
    // The exact text pins the key order too: a key keeps the place of its first write, so
    // LastPlayedLevelIndex stays first although its -4 was set after the string.
    EXPECT_EQ(ReadText(folder / "prefs.json"), R"({"LastPlayedLevelIndex":-4,"CurrentStartGameData":"{\"GameMode\":0}"})");
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.tmp"));
    Preferences again(folder / "prefs.json");
    EXPECT_EQ(again.GetInt("LastPlayedLevelIndex"), -4);
    EXPECT_EQ(again.GetString("CurrentStartGameData"), "{\"GameMode\":0}");
}

// A value of the wrong type is treated as a corrupt file is: the file as it was is kept aside (once
// a run), each value is warned about once and read as the default, and the next save drops it.
// Values the game never reads are kept.
TEST(Preferences, AValueOfAnotherTypeIsKeptAsideWarnedAboutAndReadAsTheDefault) {
    TempFolder folder;
    const std::string original = R"({"text":"5","number":5,"big":4294967296,"real":1.5,"flag":true})";
    folder.Write("prefs.json", original);
    LogCapture log;
    Preferences prefs(folder / "prefs.json");
    EXPECT_EQ(prefs.GetInt("text", -1), -1);
    EXPECT_EQ(prefs.GetInt("text", -1), -1) << "said once";
    EXPECT_EQ(prefs.GetString("number", "none"), "none");
    EXPECT_EQ(prefs.GetInt("big", -1), -1) << "beyond 32 bits";
    EXPECT_EQ(prefs.GetInt("real", -1), -1);
    EXPECT_TRUE(prefs.HasKey("flag"));
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(log.lines[0].first, LogLevel::Warning);
    EXPECT_EQ(log.lines[0].second, "Preferences file '" + (folder / "prefs.json").string() +
                                       "': 'text' holds \"5\", not a whole number of 32 bits; kept a copy of the file as '" +
                                       (folder / "prefs.json.corrupt-1").string() + "' and using its default");
    EXPECT_EQ(ReadText(folder / "prefs.json.corrupt-1"), original);
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.corrupt-2")) << "one copy a run";
    prefs.SetInt("number", 6);
    EXPECT_EQ(ReadText(folder / "prefs.json"), R"({"flag":true,"number":6})");
}

TEST(Preferences, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    // An object cut short, an empty file, and two texts that are valid JSON but not an object. All
    // four count as damaged; in particular an empty file is not taken for a first run.
    const std::string cases[] = {"{\"LastPlayedLevelIndex\":3", "", "[1,2,3]", "\"text\""};
    for (const std::string& text : cases) {
        SCOPED_TRACE("file text: " + text);
        TempFolder folder;
        // The first name is already taken, so the new damaged file has to go to corrupt-2 and the
        // earlier one must keep its text.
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

        // With the damaged file moved away the path is free again, and the save creates a file
        // holding nothing but the new key.
        prefs.SetInt("PlayedLevelCount", 1);
        EXPECT_EQ(ReadText(folder / "prefs.json"), R"({"PlayedLevelCount":1})");
    }
}

TEST(Preferences, ANumberTooLargeOrNestingTooDeepIsCorruptLikeAnyBadText) {
    // These texts follow the JSON grammar but still cannot be used: 1e400 and -1e999 lie outside
    // the range of a double, which ends near 1.8e308, and the last nests 500 arrays. The parser
    // reports a number out of range with another exception type than a syntax error, so handling
    // syntax errors alone would let it escape the constructor.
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
    // Writing a file below prefs.json makes prefs.json itself a folder.
    folder.Write("prefs.json/keep.txt", "someone's files");
    LogCapture log;
    Preferences prefs(folder / "prefs.json");
    EXPECT_FALSE(prefs.HasKey("LastPlayedLevelIndex"));
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.corrupt-1"));
    EXPECT_EQ(ReadText(folder / "prefs.json" / "keep.txt"), "someone's files");
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(log.lines[0].second.find("not a regular file"), std::string::npos) << log.lines[0].second;

    // The return value speaks only of the file: false here, while the next line finds the value in
    // memory. The failed save adds no second line, because opening already gave the reason.
    EXPECT_FALSE(prefs.SetInt("PlayedLevelCount", 1)) << "not saved";
    EXPECT_EQ(prefs.GetInt("PlayedLevelCount"), 1) << "kept in memory";
    EXPECT_EQ(log.lines.size(), 1u) << "said once";
    EXPECT_TRUE(std::filesystem::is_directory(folder / "prefs.json"));
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.tmp"));
}

namespace {

// What one open of `file` must do with something that is not the game's file: say so in one error
// line naming the path and `reason`, play on defaults, and never claim or make a save.
std::string RefusesAndLeavesAlone(const std::filesystem::path& file, const std::string& reason) {
    LogCapture log;
    Preferences prefs(file);
    // Checked before any Set call, so the one line must come from opening the store.
    if (log.Count(LogLevel::Error) != 1 || log.lines.size() != 1) return "did not say it in one error line";
    const std::string& line = log.lines[0].second;
    if (line.find(file.string()) == std::string::npos || line.find(reason) == std::string::npos)
        return "the line does not name the path and '" + reason + "': " + line;
    if (prefs.SetInt("PlayedLevelCount", 3)) return "claimed to have saved";
    if (prefs.GetInt("PlayedLevelCount") != 3) return "did not keep the value in memory";
    if (log.lines.size() != 1) return "said more: " + log.lines.back().second;
    if (std::filesystem::exists(file.string() + ".tmp") || std::filesystem::exists(file.string() + ".corrupt-1"))
        return "left a file beside it";
    return "";
}

}  // namespace

// A save replaces the file at the path, so a link there would be replaced by a file and whatever it
// led to left stale; where it leads is no place the game chose, wherever that is.
TEST(Preferences, AFifoOrALinkAtThePathIsRefusedInOneLineAndNeverWrittenThrough) {
    struct Case {
        const char* what;
        // Puts the object under test at prefs.json in the folder it is given; the reason below is
        // the text the error line must contain.
        std::function<void(const TempFolder&)> make;
        std::string reason;
    };
    // Opening a FIFO for reading normally blocks until a writer appears, so a store that simply
    // opened the path would hang here. The links cover an absolute target, a relative one and a
    // target that does not exist.
    const Case cases[] = {
        {"FIFO", [](const TempFolder& f) { ASSERT_EQ(::mkfifo((f / "prefs.json").c_str(), 0644), 0); }, "a FIFO, not a regular file"},
        {"link to a file in another folder",
         [](const TempFolder& f) {
             f.Write("elsewhere/prefs.json", R"({"PlayedLevelCount":9})");
             std::filesystem::create_symlink(f / "elsewhere/prefs.json", f / "prefs.json");
         },
         "symbolic link"},
        {"link to a file beside it",
         [](const TempFolder& f) {
             f.Write("old-prefs.json", R"({"PlayedLevelCount":9})");
             std::filesystem::create_symlink("old-prefs.json", f / "prefs.json");
         },
         "symbolic link"},
        {"link leading nowhere", [](const TempFolder& f) { std::filesystem::create_symlink(f / "gone.json", f / "prefs.json"); },
         "symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        c.make(folder);
        // Taken with symlink_status, which looks at the link itself; status would follow it and
        // report the type of the target, or not_found for the link leading nowhere.
        const auto before = std::filesystem::symlink_status(folder / "prefs.json").type();
        EXPECT_EQ(RefusesAndLeavesAlone(folder / "prefs.json", c.reason), "");
        EXPECT_EQ(std::filesystem::symlink_status(folder / "prefs.json").type(), before) << "replaced";
        if (before == std::filesystem::file_type::symlink) {
            // Joining an absolute path replaces the folder in front of it, so f / "gone.json"
            // stays as it is, while the relative "old-prefs.json" is resolved beside the link.
            const auto target = std::filesystem::absolute(folder.Path() / std::filesystem::read_symlink(folder / "prefs.json"));
            // A save through the link would have stored the 3 set by RefusesAndLeavesAlone. For
            // the link leading nowhere it would have created the target, whose text would then
            // differ from the 9 expected of an existing one.
            EXPECT_EQ(std::filesystem::exists(target) ? ReadText(target) : "gone",
                      std::filesystem::exists(target) ? R"({"PlayedLevelCount":9})" : "gone")
                << "written through the link";
        }
    }
}

// The devices are put at a path of the test's own, in a child with mounts of its own: a save that
// went wrong on the real /dev/null would replace it for the whole machine.
TEST(Preferences, ADeviceAtThePathIsRefusedInOneLineAndNeverWritten) {
    // Each goes wrong in its own way if treated as a file: /dev/null reads as empty, /dev/zero
    // never comes to an end, and /dev/full fails writes for lack of space.
    for (const char* device : {"/dev/null", "/dev/zero", "/dev/full"}) {
        SCOPED_TRACE(device);
        TempFolder folder;
        // A bind mount needs an existing target, so an empty file is put at the path first.
        const auto file = folder.Write("prefs.json", "");
        EXPECT_WITH_PRIVATE_MOUNTS(WithPrivateMounts([&]() -> std::string {
            if (std::string problem = BindDevice(device, file); !problem.empty()) return problem;
            if (std::string problem = RefusesAndLeavesAlone(file, "a device, not a regular file"); !problem.empty()) return problem;
            struct stat info {};
            // A save that renamed a new file over the path would leave a regular file, so a
            // character device must still be found here.
            return ::stat(file.c_str(), &info) == 0 && S_ISCHR(info.st_mode) ? "" : "the device was replaced";
        }));
    }
}

// No file the game writes comes near the limit; one beyond it is kept aside like a corrupt one (a
// rename: nothing is read or copied) and the run saves its own progress as usual.
TEST(Preferences, AFileLargerThanAnyTheGameWritesIsKeptAsideUnread) {
    // Builds valid JSON of exactly the given size: the opening text takes 33 bytes and the closing
    // quote and brace 2, so 100 bytes need 65 times 'x'. The size must be at least 35, or the
    // subtraction wraps round to a huge count.
    auto fileOf = [](long long bytes) {
        const std::string head = R"({"PlayedLevelCount":4,"padding":")";
        return head + std::string(static_cast<size_t>(bytes) - head.size() - 2, 'x') + "\"}";
    };
    TempFolder folder;
    folder.Write("prefs.json", fileOf(Preferences::MAX_FILE_BYTES));
    EXPECT_EQ(Preferences(folder / "prefs.json").GetInt("PlayedLevelCount"), 4) << "at the limit: read";

    const std::string huge = fileOf(Preferences::MAX_FILE_BYTES + 1);
    folder.Write("prefs.json", huge);
    LogCapture log;
    Preferences prefs(folder / "prefs.json");
    EXPECT_FALSE(prefs.HasKey("PlayedLevelCount"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].second.find("larger than 1048576 bytes"), std::string::npos) << log.lines[0].second;
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both texts of over a megabyte on a
    // mismatch.
    EXPECT_TRUE(ReadText(folder / "prefs.json.corrupt-1") == huge) << "kept whole";
    EXPECT_TRUE(prefs.SetInt("PlayedLevelCount", 1));
    EXPECT_EQ(ReadText(folder / "prefs.json"), R"({"PlayedLevelCount":1})");
}

// A save killed before its rename leaves FILE.tmp behind; the next run removes it, whatever it holds,
// and never writes through a link found there.
TEST(Preferences, ATemporaryFileLeftByACrashIsRemovedAtTheNextStart) {
    struct Case {
        const char* what;
        // Whether prefs.json exists as well. It decides the count expected after opening: 7 from
        // the file, or the default 0.
        bool prefsFile;
        std::function<void(const TempFolder&)> leftover;
    };
    // Even a complete temporary file is dropped. The second case holds a count of 8, yet 7 is
    // expected, since only a file that was renamed into place counts as saved.
    const Case cases[] = {
        {"half a file, beside the file", true, [](const TempFolder& f) { f.Write("prefs.json.tmp", R"({"PlayedLev)"); }},
        {"a whole newer file, beside the file", true, [](const TempFolder& f) { f.Write("prefs.json.tmp", R"({"PlayedLevelCount":8})"); }},
        {"half a file, on the first run", false, [](const TempFolder& f) { f.Write("prefs.json.tmp", "{"); }},
        {"a link to another file", true,
         [](const TempFolder& f) {
             f.Write("other.txt", "someone's");
             std::filesystem::create_symlink(f / "other.txt", f / "prefs.json.tmp");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        if (c.prefsFile) folder.Write("prefs.json", R"({"PlayedLevelCount":7})");
        c.leftover(folder);
        LogCapture log;
        Preferences prefs(folder / "prefs.json");
        // The status of the link itself is asked for, because exists on the path would follow a
        // link and miss one whose target is gone.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder / "prefs.json.tmp"))) << "left behind";
        EXPECT_EQ(prefs.GetInt("PlayedLevelCount"), c.prefsFile ? 7 : 0) << "the last whole save";
        EXPECT_TRUE(prefs.SetInt("PlayedLevelCount", 9));
        EXPECT_EQ(ReadText(folder / "prefs.json"), R"({"PlayedLevelCount":9})");
        // The text after << is evaluated only when the expectation fails, so lines[0] is not
        // touched while the list is empty.
        EXPECT_TRUE(log.lines.empty()) << log.lines[0].second;
        if (std::filesystem::exists(folder / "other.txt")) {
            EXPECT_EQ(ReadText(folder / "other.txt"), "someone's") << "written through the link";
        }
    }
}

// A full disk fails every save, said once; the file keeps its last whole version, and when space
// comes back the next save writes everything the run did meanwhile.
TEST(Preferences, AFullDiskIsSaidOnceAndTheNextSaveAfterItWritesEverything) {
    TempFolder folder;
    EXPECT_WITH_PRIVATE_MOUNTS(WithPrivateMounts([&]() -> std::string {
        // The small file system is mounted before the store is opened, because a mount hides
        // whatever the folder held before. Its 64 KiB also keep the filler small.
        if (std::string problem = MountTmpfs(folder.Path(), 64 * 1024); !problem.empty()) return problem;
        const auto file = folder / "prefs.json";
        LogCapture log;
        Preferences prefs(file);
        if (!prefs.SetInt("PlayedLevelCount", 1)) return "the first save failed";
        // Comes after the first save, so that there is a whole version on disk for the failed
        // saves to leave intact.
        FillUp(folder / "filler");
        for (int count = 2; count <= 4; ++count)
            if (prefs.SetInt("PlayedLevelCount", count)) return "a save on a full disk claimed success";
        if (prefs.SetString("CurrentStartGameData", R"({"GameMode":1})")) return "a save claimed success";
        // Four saves have failed by now, three numbers and one string, and together they may log
        // only one line.
        if (log.lines.size() != 1 || log.lines[0].first != LogLevel::Error) return "not one error line";
        if (log.lines[0].second.find("No space left on device") == std::string::npos) return "why not said: " + log.lines[0].second;
        if (ReadText(file) != R"({"PlayedLevelCount":1})") return "the old file was harmed: " + ReadText(file);
        if (std::filesystem::exists(folder / "prefs.json.tmp")) return "a temporary file was left";
        std::filesystem::remove(folder / "filler");
        // Sets a key the failed saves never touched. The count of 4 and the string can reach the
        // file only because each save writes the whole store from memory.
        if (!prefs.SetInt("LastPlayedLevelIndex", 4)) return "the save after space came back failed";
        const std::string expected = R"({"PlayedLevelCount":4,"CurrentStartGameData":"{\"GameMode\":1}","LastPlayedLevelIndex":4})";
        if (ReadText(file) != expected) return "lost progress: " + ReadText(file);
        // The successful save in between ended the first spell, so the next failure has to be
        // logged again and the error count goes from 1 to 2.
        FillUp(folder / "filler");
        prefs.SetInt("PlayedLevelCount", 5);
        if (log.Count(LogLevel::Error) != 2) return "a second spell of full disk was not said";
        return "";
    }));
}

TEST(Preferences, AReadOnlyFolderIsSaidOnceAndTheFileKept) {
    TempFolder folder;
    const auto file = folder.Write("prefs.json", R"({"PlayedLevelCount":6})");
    EXPECT_WITH_PRIVATE_MOUNTS(WithPrivateMounts([&]() -> std::string {
        // Done after the file was written and before the store is opened: reading must still work
        // and give 6, and only saving can fail.
        if (std::string problem = MakeReadOnly(folder.Path()); !problem.empty()) return problem;
        LogCapture log;
        Preferences prefs(file);
        if (prefs.GetInt("PlayedLevelCount") != 6) return "not read";
        // The second call runs only if the first returned false, so passing this line means that
        // both saves were tried and both were refused.
        if (prefs.SetInt("PlayedLevelCount", 7) || prefs.SetInt("LastPlayedLevelIndex", 1)) return "a save claimed success";
        if (prefs.GetInt("PlayedLevelCount") != 7) return "not kept in memory";
        if (log.lines.size() != 1 || log.lines[0].second.find("Read-only file system") == std::string::npos)
            return "not one line saying why";
        return ReadText(file) == R"({"PlayedLevelCount":6})" ? "" : "the file was harmed";
    }));
}

TEST(Preferences, TheWritesOfABatchReachTheFileTogetherAtItsEnd) {
    TempFolder folder;
    Preferences prefs(folder / "prefs.json");
    prefs.SetInt("PlayedLevelCount", 1);
    {
        // Batches nest, and only the end of the outermost one saves. When the inner batch closes,
        // the file still holds the single count of 1 written before either began.
        Preferences::Batch outer(prefs);
        prefs.SetInt("LastCompletedLevelIndex", 2);
        {
            Preferences::Batch inner(prefs);
            prefs.SetInt("PlayedLevelCount", 2);
        }
        EXPECT_EQ(ReadText(folder / "prefs.json"), R"({"PlayedLevelCount":1})") << "the outer batch has not ended";
        EXPECT_EQ(prefs.GetInt("PlayedLevelCount"), 2) << "read back at once";
        // Ends the batch ahead of its scope and returns whether the save worked. The object lives
        // on to the closing brace but no longer holds writes back, so the count of 3 set below
        // reaches the file at once.
        EXPECT_TRUE(outer.End());
        EXPECT_EQ(ReadText(folder / "prefs.json"), R"({"PlayedLevelCount":2,"LastCompletedLevelIndex":2})");
        prefs.SetInt("PlayedLevelCount", 3);
        EXPECT_EQ(ReadText(folder / "prefs.json"), R"({"PlayedLevelCount":3,"LastCompletedLevelIndex":2})") << "ended once";
    }

    folder.Write("not-a-folder", "a file where the folder should be");
    // A regular file stands where the parent folder would be, so no file can be created below it
    // and the save must fail.
    Preferences unsaved(folder / "not-a-folder" / "prefs.json");
    Preferences::Batch batch(unsaved);
    // The result is not looked at here: inside a batch the write has not been tried yet, and its
    // outcome is known only from End.
    unsaved.SetInt("PlayedLevelCount", 1);
    EXPECT_FALSE(batch.End()) << "the batch's failed save is told";
}

namespace {

// What a run that may not read `file` does with it: "" when it says so in one line, plays on defaults
// and claims no save, otherwise what it did wrong.
std::string OpenWithoutReadPermission(const std::filesystem::path& file) {
    LogCapture log;
    Preferences prefs(file);
    // The file holds 4, so 0 shows that the store runs on defaults.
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
        // The group has to change first: once setuid has given up root, the process may no longer
        // change its group. The child then leaves through _exit, so it runs neither the remaining
        // tests nor the exit handlers inherited from the parent.
        const std::string problem = ::setgid(65534) == 0 && ::setuid(65534) == 0 ? body() : "cannot become nobody";
        (void)!::write(result[1], problem.data(), problem.size());
        ::_exit(0);
    }
    ::close(result[1]);
    std::string problem;
    char buffer[256];
    // Reads until end of file, which comes only when no write end is open any more. That is why
    // the parent closes its own copy before this loop.
    for (ssize_t n; (n = ::read(result[0], buffer, sizeof buffer)) > 0;) problem.append(buffer, static_cast<size_t>(n));
    ::close(result[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A crashed child may have sent nothing, and the empty string would pass for success, so the
    // exit status is checked as well.
    return WIFEXITED(status) ? problem : "the child crashed";
}

}  // namespace

TEST(Preferences, AFileThisRunMayNotReadIsLeftAloneAndNeverOverwritten) {
    TempFolder folder;
    const auto file = folder.Write("prefs.json", R"({"LastPlayedLevelIndex":4})");
    // Anyone may write in the folder, so moving the file aside or saving over it would succeed.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
    // Taken away only after the text was written. The folder stays writable, so it is up to the
    // store, not the system, that nothing is moved or replaced.
    std::filesystem::permissions(file, std::filesystem::perms::none);
    EXPECT_EQ(AsAnOrdinaryUser([&] { return OpenWithoutReadPermission(file); }), "");
    // Gives the owner access again, so that ReadText can check the contents when the test is not
    // run as root.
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
    // One line for opening the store and the failed save together.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(Preferences, ListenersHearEveryWriteWithItsValue) {
    TempFolder folder;
    Preferences prefs(folder / "prefs.json");
    std::vector<std::string> heard;
    const int id = prefs.AddListener([&](std::string_view key, const nlohmann::json& value) {
        // dump gives the value as JSON text, which is why the string is heard as "x" with its
        // quotes and the number without.
        heard.push_back(std::string(key) + "=" + value.dump());
    });
    prefs.SetInt("a", 1);
    prefs.SetString("b", "x");
    prefs.RemoveListener(id);
    // Written after the listener was removed, so c must be missing from the list.
    prefs.SetInt("c", 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a=1", "b=\"x\""}));
}

// A child process writes versions of the store as fast as it can and is killed at a random moment;
// the file on disk must always be one whole version: {"version":N,"padding":"<N repeated>"}.
TEST(Preferences, AProcessKilledWhileWritingLeavesTheOldOrTheNewFileNeverATornOne) {
    TempFolder folder;
    const auto file = folder / "prefs.json";
    // Length and letter both follow from the version: 0 gives 4096 times 'a', 3 gives 7096 times
    // 'd', and 7 is back to 4096 but with 'h'. Neighbouring versions always differ, and a pair of
    // length and letter returns only after 182 versions.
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
            // Opened after the fork, so each child starts from what the last one left on disk,
            // including any temporary file from a save cut short.
            Preferences prefs(file);
            // Has no end of its own; the child stops only when the parent kills it. If the last
            // child died between the two writes, this one writes the same padding again and then
            // the version that belongs to it.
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
        // Blocks until the child has saved a whole version. Should the child die before that, read
        // returns 0 instead of hanging, because the parent has closed its own write end.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child never got to write";
        ::close(ready[0]);
        // Spreads the kills over 0 to 9 milliseconds: round 1 waits 1373 microseconds, round 6
        // waits 8238, and round 7 wraps round to 611.
        std::this_thread::sleep_for(std::chrono::microseconds(round * 1373 % 9000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Ended by a signal, not by an exit of its own, so the child was still in its loop when it
        // died.
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string text = ReadText(file);
        nlohmann::json stored;
        ASSERT_NO_THROW(stored = nlohmann::json::parse(text)) << "round " << round << ": torn file: " << text.substr(0, 80);
        ASSERT_TRUE(stored["version"].is_number_integer());
        const int version = stored["version"];
        const std::string storedPadding = stored["padding"];
        // With version 5 on disk the padding is that of 5, or that of 6 if the kill came after the
        // padding was saved but before the number.
        EXPECT_TRUE(storedPadding == padding(version) || storedPadding == padding(version + 1))
            << "round " << round << ": padding of another version";
        // Each child counts on from the stored version, so a smaller number would mean that a
        // finished save was lost.
        EXPECT_GE(version, lastVersion) << "an older version came back";
        lastVersion = version;
    }
    EXPECT_GT(lastVersion, 0) << "the child never got to write";
}
