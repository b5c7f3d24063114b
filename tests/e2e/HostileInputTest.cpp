// The program tried the way a new user would break it: outputs that cannot be written, numbers no
// double holds, a folder where a file belongs, a level missing its parts, no display at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

// The runs built here last half a second on the shipped content, with preferences in the test's
// own folder so that they do not touch a player's saved progress.
std::vector<std::string> Headless(const TempFolder& folder, std::vector<std::string> more) {
    std::vector<std::string> args = {"--headless", "--seconds", "0.5", "--content", TAGALONG_CONTENT_DIR, "--prefs",
                                     (folder / "prefs.json").string()};
    // The caller's options follow the seven common arguments, so {"--trace", "-"} gives nine in
    // all.
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Every file under `folder` with what it holds (a link as where it leads), to see that nothing changed.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = std::filesystem::relative(entry.path(), folder).string();
        if (entry.is_symlink()) files[name] = "-> " + std::filesystem::read_symlink(entry.path()).string();
        else if (entry.is_regular_file()) files[name] = ReadText(entry.path());
        else files[name] = "folder";
    }
    return files;
}

}  // namespace

// A full disk takes the end of a file only when it is flushed or closed; the run must not say it
// did its work.
TEST(HostileInput, AnOutputThatCannotBeWrittenCompletelyFailsWithOneLine) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string stdoutFile;
        std::string named;
        std::string reason;
    };
    // /dev/full opens like a normal file but refuses every write with "No space left on device",
    // so no real disk has to be filled. In the second case the trace goes to standard output,
    // which the shell points at /dev/full, so the message has to name the stream and not a path.
    const Case cases[] = {
        {"trace file", {"--trace", "/dev/full"}, "", "/dev/full", "No space left on device"},
        {"trace to standard output", {"--trace", "-"}, "/dev/full", "standard output", "No space left on device"},
        {"screenshot", {"--screenshot", "/dev/full"}, "", "/dev/full", "cannot be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps the preferences of one run from reaching the next.
        TempFolder folder;
        const ProgramRun run = RunShell("", TAGALONG_BINARY, Headless(folder, c.args), c.stdoutFile);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_TRUE(Has(run.err, c.named)) << run.err;
        EXPECT_TRUE(Has(run.err, c.reason)) << run.err;
    }
}

// An output aimed at an input, or at another output, is refused before anything is read or written,
// however the two paths are spelled: a link, a hard link, a folder's file, a name with "..".
TEST(HostileInput, AnOutputNeverReplacesAnInputNorAnotherOutput) {
    struct Case {
        const char* what;
        std::vector<std::string> args;   // "@" stands for the run's folder
        const char* output;
        const char* input;
    };
    const Case cases[] = {
        {"trace over the preferences", {"--trace", "@/prefs.json"}, "'--trace'", "'--prefs'"},
        {"screenshot over the preferences", {"--screenshot", "@/prefs.json"}, "'--screenshot'", "'--prefs'"},
        {"recording over the preferences", {"--record", "@/prefs.json"}, "'--record'", "'--prefs'"},
        {"trace over the input script", {"--inputs", "@/script.jsonl", "--trace", "@/script.jsonl"}, "'--trace'", "'--inputs'"},
        {"preferences over the input script", {"--inputs", "@/script.jsonl", "--prefs", "@/script.jsonl"}, "'--prefs'", "'--inputs'"},
        {"trace through a link to the preferences", {"--trace", "@/link.json"}, "'--trace'", "'--prefs'"},
        {"trace through a hard link to the preferences", {"--trace", "@/hard.json"}, "'--trace'", "'--prefs'"},
        {"trace spelled with ..", {"--trace", "@/content/../prefs.json"}, "'--trace'", "'--prefs'"},
        {"trace over a level", {"--trace", "@/content/levels/level-01.tmj"}, "'--trace'", "'--content'"},
        {"new file inside the content", {"--screenshot", "@/content/shot.png"}, "'--screenshot'", "'--content'"},
        {"trace over the ads settings", {"--ads", "@/ads.json", "--trace", "@/ads.json"}, "'--trace'", "'--ads'"},
        {"trace over the analytics settings", {"--analytics", "@/analytics.json", "--trace", "@/analytics.json"}, "'--trace'",
         "'--analytics'"},
        {"trace over the font", {"--font", "@/font.ttf", "--trace", "@/font.ttf"}, "'--trace'", "'--font'"},
        {"trace over the analytics events", {"--trace", "@/analytics.jsonl"}, "the analytics file", "'--trace'"},
        {"trace and screenshot in one file", {"--trace", "@/out", "--screenshot", "@/out"}, "'--trace'", "'--screenshot'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        folder.Write("prefs.json", R"({"LastPlayedLevelIndex":4,"PlayedLevelCount":9})");
        folder.Write("script.jsonl", "{\"t\":0.1,\"press\":\"right\"}\n");
        folder.Write("content/levels/level-01.tmj", "{}");
        folder.Write("ads.json", "{}");
        folder.Write("analytics.json", "{}");
        folder.Write("analytics.jsonl", "{\"t\":0.500,\"event\":\"app-open\"}\n");
        folder.Write("font.ttf", "glyphs");
        folder.Write("out", "kept");
        std::filesystem::create_symlink(folder / "prefs.json", folder / "link.json");
        std::filesystem::create_hard_link(folder / "prefs.json", folder / "hard.json");
        const auto before = Snapshot(folder.Path());
        // A window run, so that a recording is allowed: nothing is opened before the refusal.
        std::vector<std::string> args = {"--seconds", "0.5", "--content", (folder / "content").string(), "--prefs",
                                         (folder / "prefs.json").string()};
        for (std::string a : c.args) args.push_back(a.starts_with("@") ? folder.Path().string() + a.substr(1) : a);
        const ProgramRun run = Tagalong(args);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_TRUE(Has(run.err, c.output) && Has(run.err, c.input)) << run.err;
        EXPECT_EQ(Snapshot(folder.Path()), before) << "something was touched";
    }
}

// The largest drawing area the options take would need gigabytes for its picture: refused up front,
// before anything is opened; a large one within the budget is written.
TEST(HostileInput, AScreenshotTooLargeForMemoryIsRefusedBeforeAnythingIsDrawn) {
    TempFolder folder;
    const ProgramRun huge = Tagalong(Headless(folder, {"--screenshot", (folder / "shot.png").string(), "--width", "16384",
                                                       "--height", "16384", "--trace", (folder / "trace.jsonl").string()}));
    EXPECT_EQ(huge.status, 2);
    EXPECT_EQ(huge.err, "tagalong: option '--screenshot': a screenshot of 16384 x 16384 pixels would take about 2304 MB of "
                        "memory, more than the 1024 MB one may take; ask for a smaller --width or --height\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "shot.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "trace.jsonl"));
    const ProgramRun wide = Tagalong(Headless(folder, {"--screenshot", (folder / "shot.png").string(), "--width", "4096",
                                                       "--height", "2304"}));
    EXPECT_EQ(wide.status, 0) << wide.err;
    EXPECT_TRUE(std::filesystem::exists(folder / "shot.png"));
}

TEST(HostileInput, ANumberTooLargeIsReportedWhereItStands) {
    TempFolder folder;
    // 1e400 is well-formed JSON but lies beyond the largest double, about 1.8e308, so this is a
    // failure of range and not of syntax.
    folder.Write("prefs.json", R"({"LastPlayedLevelIndex":1e400})");
    const ProgramRun prefs = Tagalong(Headless(folder, {}));
    EXPECT_EQ(prefs.status, 0) << "a damaged save is kept aside, not a reason to stop: " << prefs.err;
    // The kept copy must hold the same bytes as before, so nothing of the damaged save is lost.
    EXPECT_EQ(ReadText(folder / "prefs.json.corrupt-1"), R"({"LastPlayedLevelIndex":1e400})");

    const auto script = folder.Write("inputs.jsonl", "{\"t\":0.1,\"press\":\"right\"}\n{\"t\":1e400,\"release\":\"right\"}\n");
    const ProgramRun inputs = Tagalong(Headless(folder, {"--inputs", script.string()}));
    EXPECT_EQ(inputs.status, 2);
    EXPECT_EQ(inputs.err, "tagalong: " + script.string() + ": line 2: \"t\": the number 1e400 is too large\n");

    // The smallest content that serves here: a boot scene that instantiates nothing, which leaves
    // the gravity as the only fault planted.
    TempFolder content;
    content.Write("scenes/boot.json", R"({"name":"Boot","components":[{"type":"Init","objectToInstantiate":[]}]})");
    content.Write("config/physics.json", R"({"gravity":[0, -1e400]})");
    // Headless() would pass the shipped content folder, so the arguments are spelled out.
    const ProgramRun broken = Tagalong({"--headless", "--seconds", "0.5", "--content", content.Path().string(), "--prefs",
                                        (folder / "prefs.json").string()});
    EXPECT_EQ(broken.status, 3);
    // Field '1' is an array index counted from 0: the second number of [0, -1e400].
    EXPECT_EQ(broken.err, "tagalong: config/physics.json: object '/gravity': field '1': the number -1e400 is too large\n");
}

// A name from outside is echoed as its first 77 bytes and "...", however long it is.
TEST(HostileInput, AHugeNameIsCutShortInItsMessage) {
    TempFolder folder;
    const std::string name(1 << 20, 'W');
    const auto script = folder.Write("inputs.jsonl", "{\"t\":0.1,\"tap\":\"" + name + "\"}\n");
    const ProgramRun tap = Tagalong(Headless(folder, {"--inputs", script.string()}));
    EXPECT_EQ(tap.status, 0) << tap.err.substr(0, 300);
    EXPECT_EQ(tap.err, "[warning] " + script.string() + ": line 1: no widget \"" + name.substr(0, 77) + "...\" is shown to tap\n");

    const ProgramRun option = Tagalong({"--theme", name.substr(0, 100000)});   // the most one argument may hold is 128 kB
    EXPECT_EQ(option.status, 2);
    EXPECT_EQ(option.err, "tagalong: option '--theme' expects default or first, not '" + name.substr(0, 77) + "...'\n");
}

TEST(HostileInput, AFolderAtThePreferencePathIsLeftAloneAndTheGamePlaysOn) {
    TempFolder folder;
    // Writing a file below prefs.json makes that path a folder, which can be neither read nor
    // replaced as a preference file.
    folder.Write("prefs.json/notes.txt", "not the game's");
    const ProgramRun run = Tagalong(Headless(folder, {}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_TRUE(Has(run.err, "prefs.json")) << run.err;
    EXPECT_EQ(ReadText(folder / "prefs.json" / "notes.txt"), "not the game's");
    // A damaged file is moved aside under this name; a folder must stay where it is.
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.corrupt-1"));
}

TEST(HostileInput, ALevelWithoutASpawnPointStopsTheProgramBeforeAnythingIsPlayed) {
    TempFolder content;
    content.Write("scenes/boot.json", R"({"name":"Boot","components":[{"type":"Init",
        "objectToInstantiate":["managers/levels.json"]}]})");
    content.Write("config/physics.json", "{}");
    content.Write("managers/levels.json", R"({"name":"LevelsManager","components":[{"type":"LevelsManager",
        "Levels":["levels/one.json"]}]})");
    // The boot scene leads to the levels manager and from there to this level, which has its
    // LevelDef and a door but no SpawnPoint child. The message must give both the level's file and
    // the missing part.
    content.Write("levels/one.json", R"({"name":"One","components":[{"type":"LevelDef"}],
        "children":[{"name":"Door","components":[{"type":"DoorController"}]}]})");
    TempFolder folder;
    const ProgramRun run = Tagalong({"--headless", "--seconds", "0.5", "--content", content.Path().string(), "--prefs",
                                     (folder / "prefs.json").string()});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_TRUE(Has(run.err, "levels/one.json")) << run.err;
    EXPECT_TRUE(Has(run.err, "SpawnPoint")) << run.err;
}

// Without a display SDL would pick a driver that draws into memory: an invisible window that runs
// until it is killed. Tests that want one name that driver themselves.
// The same one line whether or not the session has a runtime folder, where Wayland's library would
// have its own say first.
TEST(HostileInput, AWindowWithNoDisplayToOpenOnSaysSoAndFails) {
    TempFolder folder;
    for (const std::string& runtime : {"XDG_RUNTIME_DIR=" + folder.Path().string(), std::string("-u XDG_RUNTIME_DIR")}) {
        SCOPED_TRACE(runtime);
        const ProgramRun run =
            RunShell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + runtime, TAGALONG_BINARY,
                     {"--seconds", "0.5", "--content", TAGALONG_CONTENT_DIR, "--prefs", (folder / "prefs.json").string()});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_TRUE(Has(run.err, "no display")) << run.err;
    }
}
