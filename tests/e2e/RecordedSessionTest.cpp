// A window session recorded with --record replays headless to the same trace, and a recording or a
// replay never loses or overwrites what it should not.
#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

bool OnPath(const char* program) { return RunShell("command -v", program, {}).status == 0; }

// " 's'": a space, then `s` quoted for the shell.
// A window loads the platform's graphics drivers, which keep memory the leak checker of a sanitizer
// build reports at exit; the program's own leaks are checked by every headless run.
constexpr const char* WINDOW_ENVIRONMENT = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen";

std::string Quoted(const std::string& s) {
    std::string out;
    AppendQuoted(out, s);
    return out;
}

}  // namespace

// The whole app in a real window under a virtual X display: the mouse clicks the menu's single
// play, and once the pre-level panel has gone xdotool holds Right to walk the player to the first
// level's key, tapping Space on the way. The replay must meet the same frames and the same input.
TEST(RecordedSession, AWindowSessionFromTheMenuDrivenByMouseAndKeysReplaysHeadlessToTheSameTrace) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    if (!OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed (Debian package xdotool)";
    TempFolder folder;
    const std::string recording = (folder / "session.jsonl").string();
    const std::string trace = (folder / "window.trace").string();
    const std::string game = Quoted(TAGALONG_BINARY) + " --seconds 60 --content " + Quoted(TAGALONG_CONTENT_DIR) +
                             " --prefs " + Quoted((folder / "window-prefs.json").string()) + " --record " +
                             Quoted(recording) + " --trace " + Quoted(trace);
    // The game runs in the background; the pointer and the keys go to its window once it is mapped.
    // Each step waits for the trace (written through every frame in a window) to show the game
    // ready for it, so a slow machine only makes the session longer. In the 1280 x 720 window the
    // menu's play button (192 px square) sits at the middle, a little low.
    const std::string session = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=x11 " + game + " & game=$!\n"
                                "until_traced() { for i in $(seq 600); do grep -q \"$1\" " + Quoted(trace) +
                                " && return 0; sleep 0.05; done; return 1; }\n"
                                "window=$(xdotool search --sync --name Tagalong | head -n 1)\n"
                                "xdotool windowfocus --sync \"$window\" || true\n"
                                "until_traced '\"enter\":\"Menu\"'; sleep 0.3\n"
                                "xdotool mousemove --window \"$window\" 640 400 click 1\n"
                                "until_traced StartGameEvent; xdotool keydown Right\n"
                                "until_traced KeyClaimedEvent; xdotool keydown space; sleep 0.2; xdotool keyup space\n"
                                "sleep 0.3; xdotool keyup Right; sleep 0.3\n"
                                "kill -TERM $game; wait $game\n";
    const auto script = folder.Write("session.sh", session);
    const ProgramRun windowRun =
        RunShell("", "xvfb-run", {"-a", "-s", "-screen 0 1280x720x24", "sh", script.string()});
    ASSERT_EQ(windowRun.status, 0) << windowRun.err;

    const std::string recorded = ReadText(recording);
    ASSERT_NE(recorded.find("\"horizontal\":1"), std::string::npos) << "the keys reached the game:\n"
                                                                  << recorded.substr(0, 600);
    const std::string windowTrace = ReadText(trace);
    ASSERT_NE(windowTrace.find("\"kind\":\"screen\",\"enter\":\"Game\"}"), std::string::npos)
        << "the click opened the game:\n" << windowTrace;
    ASSERT_NE(windowTrace.find("KeyClaimedEvent"), std::string::npos) << "the player walked to the key:\n" << windowTrace;

    const ProgramRun replay = Tagalong({"--headless", "--inputs", recording, "--content", TAGALONG_CONTENT_DIR,
                                        "--prefs", (folder / "replay-prefs.json").string(), "--trace", "-"});
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(replay.out, windowTrace);
}

// SDL's memory-only video driver gives a window without a display, on the wall clock.
TEST(RecordedSession, AWindowRunWithoutInputReplaysToTheSameTraceOnItsOwnFrameTimes) {
    TempFolder folder;
    const std::string recording = (folder / "idle.jsonl").string();
    const ProgramRun window = RunShell(WINDOW_ENVIRONMENT, TAGALONG_BINARY,
                                       {"--seconds", "0.5", "--content", TAGALONG_CONTENT_DIR, "--seed", "5", "--prefs",
                                        (folder / "a.json").string(), "--record", recording, "--trace", "-"});
    ASSERT_EQ(window.status, 0) << window.err;
    const std::string recorded = ReadText(recording);
    EXPECT_EQ(recorded.rfind("{\"seed\":5,\"width\":1280,\"height\":720,\"prefs\":{}}\n", 0), 0u) << recorded.substr(0, 200);
    const ProgramRun replay = Tagalong({"--headless", "--inputs", recording, "--content", TAGALONG_CONTENT_DIR, "--prefs",
                                        (folder / "b.json").string(), "--trace", "-"});
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(replay.out, window.out);
    // The wall clock's frames are not the virtual clock's sixtieths, so this compares real frame times.
    // (The last frame may still land on 0.500 s by chance: the frames themselves show it.)
    bool offTheSixtieths = false;
    for (const std::string& line : Lines(recorded)) {
        const nlohmann::json entry = nlohmann::json::parse(line);
        if (!entry.contains("frame")) continue;
        const double sixtieths = entry["t"].get<double>() * 60;
        offTheSixtieths |= std::abs(sixtieths - std::round(sixtieths)) > 1e-6;
    }
    EXPECT_TRUE(offTheSixtieths) << recorded.substr(0, 400);
}

TEST(RecordedSession, ARecordingThatCannotBeWrittenFailsTheRunWithOneLine) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "a-folder");
    struct Case {
        std::string path, message;
    };
    const Case cases[] = {
        {(folder / "a-folder").string(),
         "tagalong: cannot write the recording to '" + (folder / "a-folder").string() + "': Is a directory\n"},
        {"/dev/full", "tagalong: the recording could not be written to '/dev/full': No space left on device\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const ProgramRun run = RunShell(WINDOW_ENVIRONMENT, TAGALONG_BINARY,
                                        {"--seconds", "0.2", "--content", TAGALONG_CONTENT_DIR, "--prefs",
                                         (folder / "prefs.json").string(), "--record", c.path});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.message);
    }
}

// A replay plays on the preferences its recording started from, and saves nothing over the player's
// own file unless --prefs names one.
TEST(RecordedSession, AReplayWithoutPrefsLeavesThePlayersSavedProgressAlone) {
    TempFolder folder;
    const auto home = folder / "home";
    const std::string environment =
        "env HOME=" + Quoted(home.string()).substr(1) + " XDG_DATA_HOME=" + Quoted((home / "data").string()).substr(1);
    const ProgramRun ownRun = RunShell(environment, TAGALONG_BINARY,
                                       {"--headless", "--seconds", "0.1", "--level", "3", "--content", TAGALONG_CONTENT_DIR});
    ASSERT_EQ(ownRun.status, 0) << ownRun.err;
    std::filesystem::path own;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
        if (entry.path().filename() == "prefs.json") own = entry.path();
    ASSERT_FALSE(own.empty()) << "the player's own preference file";
    const std::string saved = ReadText(own);

    const auto recording = folder.Write("session.jsonl", "{\"seed\":1,\"width\":1280,\"height\":720,"
                                                         "\"prefs\":{\"LastPlayedLevelIndex\":1},\"options\":{\"level\":2}}\n"
                                                         "{\"t\":0.02,\"frame\":true}\n{\"t\":0.04,\"frame\":true}\n");
    const ProgramRun replay = RunShell(environment, TAGALONG_BINARY,
                                       {"--headless", "--inputs", recording.string(), "--content", TAGALONG_CONTENT_DIR,
                                        "--trace", "-"});
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_NE(replay.out.find("{\"t\":0.000,\"kind\":\"prefs\",\"key\":\"LastPlayedLevelIndex\",\"value\":1}"),
              std::string::npos)
        << replay.out;
    EXPECT_NE(replay.out.find("Stopped after 0.040 s"), std::string::npos) << "it stops where the recording ends";
    EXPECT_EQ(ReadText(own), saved);
}
