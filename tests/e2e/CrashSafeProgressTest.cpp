// The built program's saved progress under what players do to it: killed at any moment, run on a
// full disk or a read-only folder, pointed at something that is not a preference file.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"
#include "../support/PrivateMounts.h"

extern char** environ;

namespace {

#if defined(TAGALONG_SANITIZED)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif

std::vector<std::string> Autoplay(const std::filesystem::path& prefs, double seconds, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--headless", "--autoplay", "--content", TAGALONG_CONTENT_DIR, "--seconds",
                                     std::to_string(seconds), "--prefs", prefs.string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Starts the program itself (no shell between, so a signal reaches it), its standard output thrown
// away and its standard error in `errFile`.
pid_t Start(const std::vector<std::string>& args, const std::filesystem::path& errFile) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> argv = {TAGALONG_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, TAGALONG_BINARY, &files, nullptr, pointers.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// The exit status, or -1 for a run killed by a signal, or -2 for one that had to be killed after
// `limitSeconds` (it hung).
int Wait(pid_t pid, double limitSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Finished {
    int status = -3;
    std::string err;
};

Finished Play(const std::vector<std::string>& args, const std::filesystem::path& errFile) {
    const pid_t pid = Start(args, errFile);
    if (pid < 0) return {};
    Finished run{Wait(pid, SANITIZED ? 300 : 60), ""};
    run.err = ReadText(errFile);
    return run;
}

// What the preference file says, read as the next start would read it.
struct Progress {
    int completed = 0, played = 0, count = 0;
};

// The saved progress, or what is wrong with the file: it must be one JSON object whose progress
// keys are integers, and a fresh catalogue's three numbers always agree with each other.
std::optional<Progress> ReadProgress(const std::filesystem::path& file, int levels, std::string& problem) {
    Progress p;
    if (!std::filesystem::exists(file)) return p;   // nothing finished yet
    const std::string text = ReadText(file);
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const std::exception&) {
        problem = "the file does not parse: " + text.substr(0, 200);
        return std::nullopt;
    }
    auto number = [&](const char* key, int& out) {
        if (!json.contains(key)) return true;
        if (!json[key].is_number_integer()) return false;
        out = json[key];
        return true;
    };
    if (!json.is_object() || !number("LastCompletedLevelIndex", p.completed) || !number("LastPlayedLevelIndex", p.played) ||
        !number("PlayedLevelCount", p.count)) {
        problem = "not the game's progress: " + text;
        return std::nullopt;
    }
    // Each finish adds one to all three (completions stop at the catalogue's size); the played index
    // holds the size after the last level until the next start wraps it to 0.
    const bool playedAgrees = p.played == p.count % levels || (p.played == levels && p.count > 0 && p.count % levels == 0);
    if (p.completed != std::min(p.count, levels) || !playedAgrees) {
        problem = "a finish saved in part: " + text;
        return std::nullopt;
    }
    // Each level's record is saved with the counts: one more level finished for each of the first
    // finishes, since the automated player plays the catalogue in order.
    int finished = 0;
    if (json.contains("LevelProgress")) {
        const nlohmann::json records =
            json["LevelProgress"].is_string() ? nlohmann::json::parse(json["LevelProgress"].get<std::string>(), nullptr, false)
                                              : nlohmann::json();
        if (!records.is_object()) {
            problem = "the levels' records do not read: " + text;
            return std::nullopt;
        }
        for (const auto& record : records) finished += record.is_object() && record.value("done", false);
    }
    if (finished != std::min(p.count, levels)) {
        problem = "a finish saved without its level's record: " + text;
        return std::nullopt;
    }
    return p;
}

std::string Backwards(const Progress& before, const Progress& now) {
    if (now.completed < before.completed || now.count < before.count)
        return "progress went back from " + std::to_string(before.count) + " levels to " + std::to_string(now.count);
    return "";
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int EnvNumber(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// The last value each key was given in a trace.
nlohmann::json LastWrites(const std::filesystem::path& trace) {
    nlohmann::json last = nlohmann::json::object();
    for (const std::string& line : Lines(ReadText(trace))) {
        const nlohmann::json entry = nlohmann::json::parse(line);
        if (entry["kind"] == "prefs") last[entry["key"].get<std::string>()] = entry["value"];
    }
    return last;
}

}  // namespace

// Chains of runs, each in a folder of its own, each run continuing from the file the one before it
// left and killed at a random moment: from the start-up to the middle of a save. TAGALONG_KILLS sets
// the number of kills (scripts/kill-test.sh runs the long version) and TAGALONG_KILL_SEED re-runs
// the moments of an earlier run.
TEST(CrashSafeProgress, KilledAtRandomMomentsTheFileAlwaysParsesAndProgressNeverGoesBack) {
    const int levels = CatalogueSize();
    ASSERT_GT(levels, 0);
    const int kills = EnvNumber("TAGALONG_KILLS", SANITIZED ? 8 : 40);
    const int chains = std::max(1, EnvNumber("TAGALONG_KILL_CHAINS", 4));
    const unsigned seed = static_cast<unsigned>(EnvNumber("TAGALONG_KILL_SEED", static_cast<int>(std::random_device{}() >> 1)));
    // Long enough to cover the start-up and several levels' saves.
    const int longestMs = EnvNumber("TAGALONG_KILL_MS", SANITIZED ? 3000 : 400);
    std::printf("kill test: %d kills in %d chains, moments up to %d ms, TAGALONG_KILL_SEED=%u\n", kills, chains, longestMs, seed);

    std::mutex lock;
    std::vector<std::string> problems;
    int leftTemp = 0, totalLevels = 0;
    auto chain = [&](int index) {
        TempFolder folder;
        const auto file = folder / "prefs.json";
        std::mt19937 random(seed + static_cast<unsigned>(index));
        std::uniform_int_distribution<int> moment(0, longestMs);
        Progress last;
        auto fail = [&](int kill, const std::string& what) {
            std::lock_guard<std::mutex> hold(lock);
            problems.push_back("seed " + std::to_string(seed) + ", chain " + std::to_string(index) + ", kill " +
                               std::to_string(kill) + ": " + what);
        };
        const int mine = kills / chains + (index < kills % chains ? 1 : 0);
        for (int kill = 1; kill <= mine; ++kill) {
            const int ms = moment(random);
            const pid_t pid = Start(Autoplay(file, 100000, {"--seed", std::to_string(kill)}), folder / "err");
            if (pid < 0) return fail(kill, "cannot start the program");
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            ::kill(pid, SIGKILL);
            if (const int status = Wait(pid, 60); status != -1)
                return fail(kill, "the run ended by itself (" + std::to_string(status) + ") before its kill at " +
                                      std::to_string(ms) + " ms: " + ReadText(folder / "err"));
            if (const std::string err = ReadText(folder / "err"); !err.empty()) return fail(kill, "it said: " + err);
            if (std::filesystem::exists(folder / "prefs.json.corrupt-1")) return fail(kill, "the file was found corrupt");
            std::string problem;
            const std::optional<Progress> now = ReadProgress(file, levels, problem);
            if (!now) return fail(kill, problem + " (killed at " + std::to_string(ms) + " ms)");
            if (std::string back = Backwards(last, *now); !back.empty()) return fail(kill, back);
            last = *now;
            if (std::filesystem::exists(folder / "prefs.json.tmp")) {
                std::lock_guard<std::mutex> hold(lock);
                ++leftTemp;
            }
        }
        // A run that is not killed starts from what the last kill left and tidies it.
        const Finished final = Play(Autoplay(file, 60), folder / "err");
        if (final.status != 0 || !final.err.empty()) return fail(0, "the run after the kills: " + final.err);
        if (std::filesystem::exists(folder / "prefs.json.tmp")) return fail(0, "the temporary file is still there");
        std::string problem;
        const std::optional<Progress> after = ReadProgress(file, levels, problem);
        if (!after) return fail(0, problem);
        if (after->count <= last.count) return fail(0, "the run after the kills saved nothing");
        std::lock_guard<std::mutex> hold(lock);
        totalLevels += after->count;
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < chains; ++i) threads.emplace_back(chain, i);
    for (std::thread& t : threads) t.join();
    for (const std::string& p : problems) ADD_FAILURE() << p;
    std::printf("kill test: %d levels saved in all, %d kills left a temporary file for the next start\n", totalLevels, leftTemp);
}

// The disk is full from the start of the run until the game has said so; then space comes back, and
// the next save must hold all the progress, the part made while nothing could be saved included.
TEST(CrashSafeProgress, AFullDiskIsSaidOnceAndTheProgressIsSavedWhenSpaceReturns) {
    TempFolder disk, outside;
    const auto file = disk / "prefs.json";
    EXPECT_WITH_PRIVATE_MOUNTS(WithPrivateMounts([&]() -> std::string {
        if (std::string problem = MountTmpfs(disk.Path(), 256 * 1024); !problem.empty()) return problem;
        const Finished first = Play(Autoplay(file, 30), outside / "err");
        if (first.status != 0 || !first.err.empty()) return "the run before the disk filled up: " + first.err;
        const std::string before = ReadText(file);
        std::filesystem::remove(disk / "analytics.jsonl");   // its first event now needs a block of its own
        FillUp(disk / "filler");

        // Long enough that the run is still playing once space returns, at the speed of either build.
        const pid_t pid = Start(Autoplay(file, 600, {"--trace", (outside / "trace.jsonl").string()}), outside / "err");
        for (int waited = 0; !Has(ReadText(outside / "err"), "Cannot save preferences") && waited < 60000; waited += 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // A few more levels' saves fail while the disk stays full.
        std::this_thread::sleep_for(std::chrono::milliseconds(SANITIZED ? 500 : 150));
        if (ReadText(file) != before) return "the old file was harmed: " + ReadText(file);
        std::filesystem::remove(disk / "filler");
        const int status = Wait(pid, SANITIZED ? 300 : 60);
        const std::string err = ReadText(outside / "err");
        if (status != 0) return "the run stopped (" + std::to_string(status) + "): " + err;
        const std::vector<std::string> lines = Lines(err);
        if (lines.size() != 3) return "not one line for each file: " + err;
        if (!Has(lines[0], "analytics.jsonl") || !Has(lines[0], "No space left on device")) return "analytics: " + lines[0];
        if (!Has(lines[1], file.string()) || !Has(lines[1], "No space left on device")) return "preferences: " + lines[1];
        if (!Has(lines[2], "ghosts") || !Has(lines[2], "No space left on device")) return "best runs: " + lines[2];
        if (std::filesystem::exists(disk / "prefs.json.tmp")) return "a temporary file was left";

        const nlohmann::json written = LastWrites(outside / "trace.jsonl");
        const nlohmann::json saved = nlohmann::json::parse(ReadText(file));
        for (const char* key : {"LastCompletedLevelIndex", "LastPlayedLevelIndex", "PlayedLevelCount"})
            if (saved[key] != written[key]) return std::string("lost progress: ") + key + " " + saved[key].dump() + ", played to " + written[key].dump();
        if (saved["PlayedLevelCount"] <= nlohmann::json::parse(before)["PlayedLevelCount"]) return "the run played nothing";
        return "";
    }));
}

// A read-only folder: the run plays on with its progress in memory, and the saved file stays as it was.
TEST(CrashSafeProgress, AReadOnlyFolderIsSaidOnceAndTheGamePlaysOn) {
    TempFolder folder, outside;
    const auto file = folder / "prefs.json";
    const Finished first = Play(Autoplay(file, 30), outside / "err");
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string before = ReadText(file);
    std::filesystem::remove(folder / "analytics.jsonl");
    EXPECT_WITH_PRIVATE_MOUNTS(WithPrivateMounts([&]() -> std::string {
        if (std::string problem = MakeReadOnly(folder.Path()); !problem.empty()) return problem;
        const Finished run = Play(Autoplay(file, 60, {"--trace", (outside / "trace.jsonl").string()}), outside / "err");
        if (run.status != 0) return "the run stopped: " + run.err;
        const std::vector<std::string> lines = Lines(run.err);
        if (lines.size() != 3) return "not one line for each file: " + run.err;
        if (!Has(lines[0], "analytics.jsonl") || !Has(lines[0], "Read-only file system")) return "analytics: " + lines[0];
        if (!Has(lines[1], file.string()) || !Has(lines[1], "Read-only file system")) return "preferences: " + lines[1];
        if (!Has(lines[2], "ghosts") || !Has(lines[2], "Read-only file system")) return "best runs: " + lines[2];
        const nlohmann::json written = LastWrites(outside / "trace.jsonl");
        if (written.value("PlayedLevelCount", 0) <= nlohmann::json::parse(before)["PlayedLevelCount"].get<int>())
            return "the game did not play on";
        return ReadText(file) == before ? "" : "the file was harmed";
    }));
}

// Whatever is at the preference path that is not a file of the game's own is left as it is; the game
// plays its levels in memory, and keeps no analytics events beside a path it refused.
TEST(CrashSafeProgress, SomethingElseAtThePreferencePathIsRefusedInOneLineAndTheGamePlaysOn) {
    struct Case {
        const char* what;
        std::function<std::string(const TempFolder&)> make;   // "" or what failed
        std::string reason;
        std::string elsewhere;   // what the file a link leads to holds afterwards; "" none
        bool needsPrivateMounts = false;
    };
    const Case cases[] = {
        {"FIFO", [](const TempFolder& f) { return ::mkfifo((f / "prefs.json").c_str(), 0644) == 0 ? "" : "no FIFO"; }, "a FIFO", ""},
        {"link to a file elsewhere",
         [](const TempFolder& f) {
             f.Write("elsewhere/prefs.json", R"({"PlayedLevelCount":5})");
             std::filesystem::create_symlink(f / "elsewhere/prefs.json", f / "prefs.json");
             return "";
         },
         "symbolic link", R"({"PlayedLevelCount":5})"},
        {"link leading nowhere",
         [](const TempFolder& f) {
             std::filesystem::create_symlink(f / "elsewhere/prefs.json", f / "prefs.json");
             return "";
         },
         "symbolic link", ""},
        {"/dev/full", [](const TempFolder& f) { return BindDevice("/dev/full", f.Write("prefs.json", "")); }, "a device", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder, outside;
        const auto file = folder / "prefs.json";
        auto body = [&]() -> std::string {
            if (std::string problem = c.make(folder); !problem.empty()) return problem;
            const auto before = std::filesystem::symlink_status(file).type();
            const Finished run = Play(Autoplay(file, 30, {"--trace", (outside / "trace.jsonl").string()}), outside / "err");
            if (run.status != 0) return "the run stopped (" + std::to_string(run.status) + "): " + run.err;
            if (Lines(run.err).size() != 1 || !Has(run.err, file.string()) || !Has(run.err, c.reason))
                return "not one line naming the path and why: " + run.err;
            if (LastWrites(outside / "trace.jsonl").value("PlayedLevelCount", 0) < 1) return "the game did not play on";
            if (std::filesystem::exists(folder / "analytics.jsonl")) return "analytics events were kept beside it";
            if (std::filesystem::symlink_status(file).type() != before) return "what was at the path was replaced";
            const auto elsewhere = folder / "elsewhere/prefs.json";
            if (std::filesystem::exists(elsewhere) ? ReadText(elsewhere) != c.elsewhere : !c.elsewhere.empty())
                return "written where the link leads";
            return "";
        };
        if (c.needsPrivateMounts) EXPECT_WITH_PRIVATE_MOUNTS(WithPrivateMounts(body));
        else EXPECT_EQ(body(), "");
    }
}

// The analytics events beside the preferences are the SDK's: a file there that cannot take them
// costs one warning, never a stuck start-up (a FIFO nobody reads would wait for ever) or a crash.
TEST(CrashSafeProgress, AnEventsFileThatCannotBeWrittenIsOneWarningAndProgressIsSaved) {
    struct Case {
        const char* what;
        std::function<void(const TempFolder&)> make;
        std::string reason;
    };
    const Case cases[] = {
        {"FIFO", [](const TempFolder& f) { ASSERT_EQ(::mkfifo((f / "analytics.jsonl").c_str(), 0644), 0); }, "No such device"},
        {"link to /dev/full", [](const TempFolder& f) { std::filesystem::create_symlink("/dev/full", f / "analytics.jsonl"); },
         "symbolic link"},
        {"link to a file elsewhere",
         [](const TempFolder& f) {
             f.Write("elsewhere/events.jsonl", "not the game's");
             std::filesystem::create_symlink(f / "elsewhere/events.jsonl", f / "analytics.jsonl");
         },
         "symbolic link"},
        {"folder", [](const TempFolder& f) { f.Write("analytics.jsonl/keep", "x"); }, "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        c.make(folder);
        const Finished run = Play(Autoplay(folder / "prefs.json", 30), folder / "err");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_TRUE(Has(run.err, "analytics.jsonl") && Has(run.err, c.reason)) << run.err;
        if (std::filesystem::exists(folder / "elsewhere")) {
            EXPECT_EQ(ReadText(folder / "elsewhere/events.jsonl"), "not the game's") << "written where the link leads";
        }
        std::string problem;
        const std::optional<Progress> saved = ReadProgress(folder / "prefs.json", CatalogueSize(), problem);
        ASSERT_TRUE(saved) << problem;
        EXPECT_GT(saved->count, 0) << "the progress was not saved";
    }
}
