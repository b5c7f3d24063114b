#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/input/InputFrame.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/scene/FrameLoop.h"

using namespace engine;

namespace {

std::shared_ptr<const InputScript> ParseText(const std::string& text) {
    std::istringstream in(text);
    return std::make_shared<const InputScript>(InputScript::Parse(in, "inputs.jsonl"));
}

// What the game would read in one frame.
struct Reading {
    float axis;
    bool held, down;
};

struct ScriptedInputTest : ::testing::Test {
    VirtualClock clock;
    Scene scene{clock};
    FrameLoop loop{scene, false};
    Input& input = scene.AddSystem<Input>();

    void Play(const std::string& script) {
        scene.AddSystem<InputFrame>(input);
        scene.AddSystem<ScriptedInput>(input, clock, ParseText(script));
    }
    Reading Frame() {
        loop.RunFrame();
        return {input.GetAxis(Input::HORIZONTAL), input.GetButton(Input::JUMP), input.GetButtonDown(Input::JUMP)};
    }
    // Runs frames up to the first one at or after `seconds`, and reads that one.
    Reading FrameAt(double seconds) {
        Reading reading = Frame();
        while (clock.Now() + 1e-9 < seconds) reading = Frame();
        return reading;
    }
};

TEST_F(ScriptedInputTest, PressAndReleaseDriveTheAxisAndTheButtonAtTheirTimes) {
    Play(R"({"t":0.5,"press":"right"}
{"t":1.0,"press":"left"}
{"t":1.5,"release":"right"}
{"t":2.0,"release":"left"}
{"t":2.0,"press":"jump"}
{"t":2.5,"release":"jump"}
)");
    EXPECT_EQ(FrameAt(0.4).axis, 0);
    EXPECT_EQ(FrameAt(0.5).axis, 1);
    EXPECT_EQ(FrameAt(1.0).axis, 0);   // both held cancel out
    // Right was let go and left is still held, so the axis goes from 0 to -1 without a new press.
    EXPECT_EQ(FrameAt(1.5).axis, -1);
    // Two lines share the time 2.0 and both take effect in this one frame: left goes up and jump
    // goes down.
    const Reading jumpDown = FrameAt(2.0);
    EXPECT_EQ(jumpDown.axis, 0);
    EXPECT_TRUE(jumpDown.held);
    EXPECT_TRUE(jumpDown.down);
    const Reading jumpHeld = Frame();
    EXPECT_TRUE(jumpHeld.held);
    EXPECT_FALSE(jumpHeld.down);
    EXPECT_FALSE(FrameAt(2.5).held);
}

TEST_F(ScriptedInputTest, PressAndReleaseWithinOneFrameAreStillSeenForAFrame) {
    Play(R"({"t":1.005,"press":"jump"}
{"t":1.006,"release":"jump"}
{"t":1.007,"press":"right"}
)");
    const Reading first = FrameAt(1.01);
    // If the release were applied in the same frame as the press, jump would be up again before
    // the game could read it, and the tap would be lost. It is held back until the next frame
    // instead.
    EXPECT_TRUE(first.down);
    EXPECT_EQ(first.axis, 0);          // lines after the held-back release wait for it
    const Reading second = Frame();
    EXPECT_FALSE(second.held);
    // The release and the press of right that waited behind it are both applied in this second
    // frame, so the lines keep their order.
    EXPECT_EQ(second.axis, 1);
}

TEST_F(ScriptedInputTest, BackIsAButtonAndHorizontalHoldsTheAxisAtItsValue) {
    Play(R"({"t":0.5,"press":"back"}
{"t":0.6,"release":"back"}
{"t":1.0,"horizontal":-0.25}
{"t":1.5,"horizontal":0}
)");
    FrameAt(0.5);
    EXPECT_TRUE(input.GetButtonDown(Input::BACK));
    FrameAt(0.6);
    EXPECT_FALSE(input.GetButton(Input::BACK));
    EXPECT_EQ(FrameAt(1.0).axis, -0.25f);
    EXPECT_EQ(FrameAt(1.4).axis, -0.25f);
    EXPECT_EQ(FrameAt(1.5).axis, 0);
}

TEST_F(ScriptedInputTest, BlankLinesAreSkipped) {
    const auto script = ParseText("\n\n  \n{\"t\":5,\"press\":\"jump\"}\n");
    const auto& steps = script->steps;
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].line, 4u);
    EXPECT_EQ(steps[0].control, ScriptedInput::Control::Jump);
}

TEST(ScriptedInput, BadLinesAreReportedWithTheirLineNumber) {
    struct Case {
        std::string line;
        const char* message;
    };
    // The bad line always comes second, after a valid one at t = 1. That is what makes 0.5 go back
    // in time, and why a line without "t" is not taken for a header. The -1 case is also earlier
    // than 1 but is reported as out of range, so the range is checked before the order.
    const Case cases[] = {
        {"{\"t\":1,\"press\":\"right\"", "inputs.jsonl: line 2: not a JSON object"},
        {"[1, 2]", "inputs.jsonl: line 2: not a JSON object"},
        {"{\"press\":\"right\"}", "inputs.jsonl: line 2: \"t\" must be a number of seconds, 0 or more"},
        {"{\"t\":-1,\"press\":\"right\"}", "inputs.jsonl: line 2: \"t\": -1 is out of range (0 to 604800)"},
        {"{\"t\":\"soon\",\"press\":\"right\"}", "inputs.jsonl: line 2: \"t\" must be a number of seconds, 0 or more"},
        {"{\"t\":0.5,\"press\":\"right\"}", "inputs.jsonl: line 2: \"t\" goes back in time"},
        {"{\"t\":2}", "inputs.jsonl: line 2: needs exactly one action (press, release, horizontal, tap, down, "
                       "slide, up, pointer, screen or frame)"},
        {"{\"t\":2,\"press\":\"left\",\"release\":\"left\"}",
         "inputs.jsonl: line 2: needs exactly one action (press, release, horizontal, tap, down, slide, up, pointer, "
         "screen or frame)"},
        {"{\"t\":2,\"press\":\"up\"}",
         "inputs.jsonl: line 2: unknown control \"up\" (expected left, right, jump or back)"},
        {"{\"t\":2,\"press\":1}", "inputs.jsonl: line 2: \"press\" must name a control"},
        {"{\"t\":2,\"hold\":\"left\"}", "inputs.jsonl: line 2: unknown member \"hold\""},
        {"{\"t\":4.0,\"tap\":\"\"}", "inputs.jsonl: line 2: \"tap\" must name a widget"},
        {"{\"t\":1e400,\"press\":\"right\"}", "inputs.jsonl: line 2: \"t\": the number 1e400 is too large"},
        {"{\"t\":2,\"press\":" + std::string(200, '[') + "}",
         "inputs.jsonl: line 2: nests objects and arrays deeper than 128 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            ParseText("{\"t\":1,\"press\":\"jump\"}\n" + c.line + "\n");
            ADD_FAILURE() << "accepted";
        } catch (const InputScriptError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(ScriptedInput, MissingFileIsReported) {
    EXPECT_THROW(InputScript::ParseFile("/nonexistent/inputs.jsonl"), InputScriptError);
}

// A script from a device would be read for ever, one from a pipe nobody writes to would wait for
// ever, and one of gigabytes would fill the memory.
TEST(ScriptedInput, ADeviceAPipeAFolderOrAnOversizedFileIsRefusedBeforeItIsRead) {
    const std::string big = ::testing::TempDir() + "tagalong-oversized-inputs.jsonl";
    { std::ofstream create(big); }
    std::filesystem::resize_file(big, InputScript::MAX_FILE_BYTES + 1);   // sparse: costs no disk
    const std::string pipe = ::testing::TempDir() + "tagalong-inputs-pipe";
    std::filesystem::remove(pipe);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string folder = ::testing::TempDir();
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/zero", "/dev/zero: is not a regular file (a device, a pipe or a socket)"},
        {pipe, pipe + ": is not a regular file (a device, a pipe or a socket)"},
        {folder, folder + ": is a folder, not a file"},
        {big, big + ": holds 67108865 bytes, more than the 64 MB an input script may hold"},
    };
    for (const auto& [path, message] : cases) {
        try {
            InputScript::ParseFile(path);
            ADD_FAILURE() << path << " accepted";
        } catch (const InputScriptError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
    std::filesystem::remove(big);
    std::filesystem::remove(pipe);
}

}  // namespace
