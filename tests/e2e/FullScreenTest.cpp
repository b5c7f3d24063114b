// Full screen in a real window under a virtual X display with no window manager, where SDL's own
// full screen would change only what SDL believes: the X window itself must cover the display and
// come back, and the game must draw at the size the window really has.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ProgramRun.h"

namespace {

bool OnPath(const char* program) { return RunShell("command -v", program, {}).status == 0; }

std::string Quoted(const std::string& s) {
    std::string out;
    AppendQuoted(out, s);
    return out;
}

// The X tools a window session here drives the game with that this machine lacks, or nothing.
std::string MissingXTool() {
    const std::pair<const char*, const char*> tools[] = {{"xvfb-run", "xvfb"}, {"xdotool", "xdotool"}, {"xwininfo", "x11-utils"}};
    for (const auto& [tool, package] : tools)
        if (!OnPath(tool)) return std::string(tool) + " is not installed (Debian package " + package + ")";
    return {};
}

}  // namespace

TEST(FullScreen, F11AndAltEnterCoverTheDisplayWithoutAWindowManagerAndGiveTheWindowBack) {
    if (const std::string missing = MissingXTool(); !missing.empty()) GTEST_SKIP() << missing;
    TempFolder folder;
    const std::string recording = (folder / "session.jsonl").string();
    const std::string trace = (folder / "window.trace").string();
    const std::string game = Quoted(TAGALONG_BINARY) + " --seconds 60 --content " + Quoted(TAGALONG_CONTENT_DIR) +
                             " --prefs " + Quoted((folder / "prefs.json").string()) + " --record " + Quoted(recording) +
                             " --trace " + Quoted(trace);
    // Each key waits for the X server to show the window at the size it should reach, so a slow
    // machine only makes the session longer; what it shows then is printed either way.
    const std::string session =
        "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=x11 " + game + " & game=$!\n"
        "until_traced() { for i in $(seq 600); do grep -q \"$1\" " + Quoted(trace) +
        " && return 0; sleep 0.05; done; return 1; }\n"
        "window=$(xdotool search --sync --name Tagalong | head -n 1)\n"
        "geometry() { xwininfo -id \"$window\" | sed -n 's/^ *-geometry //p'; }\n"
        "after() { for i in $(seq 200); do [ \"$(geometry)\" = \"$2\" ] && break; sleep 0.05; done;"
        " echo \"$1 $(geometry)\"; }\n"
        "xdotool windowfocus --sync \"$window\" || true\n"
        "until_traced '\"enter\":\"Menu\"'\n"
        "echo \"start $(geometry)\"\n"
        "xdotool mousemove 200 200 key F11; after F11 1920x1080+0+0\n"
        "xdotool key F11; after F11 1280x720+320+180\n"
        "xdotool key alt+Return; after Alt+Enter 1920x1080+0+0\n"
        "xdotool key alt+Return; after Alt+Enter 1280x720+320+180\n"
        "kill -TERM $game; wait $game\n";
    const auto script = folder.Write("session.sh", session);
    const ProgramRun run = RunShell("", "xvfb-run", {"-a", "-s", "-screen 0 1920x1080x24", "sh", script.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "start 1280x720+320+180\n"
                       "F11 1920x1080+0+0\n"
                       "F11 1280x720+320+180\n"
                       "Alt+Enter 1920x1080+0+0\n"
                       "Alt+Enter 1280x720+320+180\n");

    std::vector<std::string> sizes;
    for (const std::string& line : Lines(ReadText(recording))) {
        const nlohmann::json entry = nlohmann::json::parse(line);
        if (entry.contains("screen")) sizes.push_back(entry["screen"].dump());
    }
    EXPECT_EQ(sizes, (std::vector<std::string>{"[1920,1080]", "[1280,720]", "[1920,1080]", "[1280,720]"}))
        << "the game draws at the window's own size";
}

// The next start opens as the last run left the window: full screen when it ended so, and the size
// the window had as a window.
TEST(FullScreen, TheWindowsSizeAndFullScreenAreKeptForTheNextRun) {
    if (const std::string missing = MissingXTool(); !missing.empty()) GTEST_SKIP() << missing;
    TempFolder folder;
    const std::string prefs = (folder / "prefs.json").string();
    const std::string trace = (folder / "window.trace").string();
    auto session = [&](const std::string& size, const std::string& expected) {
        const std::string game = Quoted(TAGALONG_BINARY) + " --seconds 60 --content " + Quoted(TAGALONG_CONTENT_DIR) +
                                 " --prefs " + Quoted(prefs) + " --trace " + Quoted(trace) + size;
        return "rm -f " + Quoted(trace) + "\nASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=x11 " + game + " & game=$!\n"
               "until_traced() { for i in $(seq 600); do grep -q \"$1\" " + Quoted(trace) +
               " 2>/dev/null && return 0; sleep 0.05; done; return 1; }\n"
               "window=$(xdotool search --sync --name Tagalong | head -n 1)\n"
               "geometry() { xwininfo -id \"$window\" | sed -n 's/^ *-geometry //p'; }\n"
               "after() { for i in $(seq 200); do [ \"$(geometry)\" = \"$2\" ] && break; sleep 0.05; done;"
               " echo \"$1 $(geometry)\"; }\n"
               "xdotool windowfocus --sync \"$window\" || true\n"
               "until_traced '\"enter\":\"Menu\"'\n"
               "after start " + expected + "\n"
               "xdotool mousemove 200 200 key F11; until_traced FullScreen; sleep 0.2\n"
               "kill -TERM $game; wait $game\n";
    };
    const auto first = folder.Write("first.sh", session(" --width 900 --height 600", "900x600+510+240"));
    const ProgramRun windowed = RunShell("", "xvfb-run", {"-a", "-s", "-screen 0 1920x1080x24", "sh", first.string()});
    ASSERT_EQ(windowed.status, 0) << windowed.err;
    EXPECT_EQ(windowed.out, "start 900x600+510+240\n");
    nlohmann::json saved = nlohmann::json::parse(ReadText(prefs));
    EXPECT_EQ(saved["FullScreen"], 1);   // F11 is kept as it happens
    EXPECT_EQ(saved["WindowWidth"], 900);
    EXPECT_EQ(saved["WindowHeight"], 600);

    const auto second = folder.Write("second.sh", session("", "1920x1080+0+0"));
    const ProgramRun again = RunShell("", "xvfb-run", {"-a", "-s", "-screen 0 1920x1080x24", "sh", second.string()});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "start 1920x1080+0+0\n");
    saved = nlohmann::json::parse(ReadText(prefs));
    EXPECT_EQ(saved["FullScreen"], 0);
    EXPECT_EQ(saved["WindowWidth"], 900);   // F11 gave the window back at its size
}
