// The program tried the way a new user would break it: outputs that cannot be written, numbers no
// double holds, a folder where a file belongs, a level missing its parts, no display at all.
#include <gtest/gtest.h>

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
TEST(HostileInput, AWindowWithNoDisplayToOpenOnSaysSoAndFails) {
    TempFolder folder;
    // The variables are removed for this one command only. XDG_RUNTIME_DIR points at an empty
    // folder because a Wayland client with no WAYLAND_DISPLAY still tries the default socket
    // there, and a desktop machine would then open a real window.
    const ProgramRun run =
        RunShell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=" + folder.Path().string(),
                 TAGALONG_BINARY,
                 {"--seconds", "0.5", "--content", TAGALONG_CONTENT_DIR, "--prefs", (folder / "prefs.json").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_TRUE(Has(run.err, "no display")) << run.err;
}
