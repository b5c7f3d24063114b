// Reading input scripts and recordings: every kind of line, the header, and what is refused.
#include <gtest/gtest.h>

#include <sstream>

#include "../../support/TempFolder.h"
#include "engine/input/InputScript.h"

using namespace engine;
using Action = InputScript::Action;

namespace {

// Parses text held in memory as if it came from a file called session.jsonl, the name every
// expected error message below begins with.
InputScript ParseText(const std::string& text) {
    std::istringstream in(text);
    return InputScript::Parse(in, "session.jsonl");
}

TEST(InputScript, ReadsEveryKindOfLine) {
    const InputScript script = ParseText(R"({"t":0.25,"press":"back"}
{"t":0.5,"release":"jump"}
{"t":0.75,"horizontal":-0.625}
{"t":1,"tap":"PlaySingleButton"}
{"t":1.5,"down":"LeftControl"}
{"t":2,"slide":"LeftControl","to":"RightControl"}
{"t":2.5,"up":"RightControl"}
{"t":3,"pointer":"move","id":-1,"at":[12.5,700]}
{"t":3,"pointer":"release","at":[1,2],"id":9}
{"t":3.25,"screen":[2340,1080]}
{"t":3.5,"frame":true}
)");
    ASSERT_EQ(script.steps.size(), 10u);   // the frame line is kept as a time only
    const auto& s = script.steps;
    EXPECT_EQ(s[0].action, Action::Press);
    EXPECT_EQ(s[0].control, InputScript::Control::Back);
    EXPECT_EQ(s[1].action, Action::Release);
    EXPECT_EQ(s[1].control, InputScript::Control::Jump);
    EXPECT_EQ(s[2].action, Action::Horizontal);
    EXPECT_EQ(s[2].Value(), -0.625f);
    EXPECT_EQ(s[3].action, Action::Tap);
    EXPECT_EQ(script.WidgetOf(s[3]), "PlaySingleButton");
    EXPECT_EQ(s[4].action, Action::Down);
    EXPECT_EQ(script.WidgetOf(s[4]), "LeftControl");
    EXPECT_EQ(s[5].action, Action::Slide);
    EXPECT_EQ(script.WidgetOf(s[5]), "LeftControl");
    EXPECT_EQ(script.SlidOnto(s[5]), "RightControl");
    EXPECT_EQ(s[6].action, Action::Up);
    EXPECT_EQ(script.WidgetOf(s[6]), "RightControl");
    EXPECT_EQ(s[7].action, Action::Pointer);
    EXPECT_EQ(s[7].pointer, InputScript::PointerKind::Move);
    EXPECT_EQ(s[7].pointerId, InputScript::MOUSE_ID);
    EXPECT_EQ(s[7].position, (Vec2{12.5f, 700}));
    EXPECT_EQ(s[8].pointer, InputScript::PointerKind::Release);
    EXPECT_EQ(s[8].pointerId, 9);
    EXPECT_EQ(s[9].action, Action::Screen);
    EXPECT_EQ(s[9].position, (Vec2{2340, 1080}));
    EXPECT_EQ(s[9].t, 3.25);
    EXPECT_EQ(s[9].line, 10u);
    EXPECT_FALSE(script.header.present);
    EXPECT_EQ(script.frameTimes, std::vector<double>{3.5});
}

TEST(InputScript, ARecordingsHeaderAndFrameTimesReadBackExactly) {
    const InputScript script = ParseText(R"(
{"seed":7,"width":2340,"height":1080,"prefs":{"LastPlayedLevelIndex":4,"Name":"x"},"options":{"level":2}}
{"t":0.016712345678901234,"frame":true}
{"t":0.03370000000000001,"frame":true}
)");
    const InputScript::Header& h = script.header;
    EXPECT_TRUE(h.present);
    EXPECT_EQ(h.line, 2);
    EXPECT_EQ(h.seed, 7u);
    EXPECT_EQ(h.width, 2340);
    EXPECT_EQ(h.height, 1080);
    ASSERT_TRUE(h.prefs);
    EXPECT_EQ((*h.prefs)["LastPlayedLevelIndex"], 4);
    EXPECT_EQ(h.options["level"], 2);
    EXPECT_EQ(script.frameTimes, (std::vector<double>{0.016712345678901234, 0.03370000000000001}));
}

// Every field a step holds, as text, so that two readings of a script can be compared whole.
std::vector<std::string> Described(const InputScript& script) {
    std::vector<std::string> lines;
    for (const InputScript::Step& s : script.steps) {
        std::ostringstream line;
        line << s.t << " " << s.line << " " << int(s.action) << " " << int(s.control) << " " << int(s.pointer) << " "
             << int(s.pointerId);
        if (s.action >= Action::Tap && s.action <= Action::Up) line << " " << script.WidgetOf(s);
        else line << " " << s.position.x << "," << s.position.y;
        if (s.action == Action::Slide) line << " " << script.SlidOnto(s);
        lines.push_back(line.str());
    }
    for (double t : script.frameTimes) lines.push_back("frame " + std::to_string(t));
    lines.push_back(script.header.present ? script.header.options.dump() : "no header");
    return lines;
}

// A file is read a line at a time and a text as a whole: both give the same script, with the same
// line numbers, whatever the lines' lengths.
TEST(InputScript, AFileReadsAsTheSameTextDoes) {
    const std::string longName(100000, 'N');
    const std::string text = "{\"seed\":3,\"options\":{\"level\":2}}\r\n\n{\"t\":0.5,\"down\":\"" + longName +
                             "\"}\n{\"t\":0.5,\"frame\":true}\n\n{\"t\":1,\"slide\":\"" + longName +
                             "\",\"to\":\"Jump\"}\n{\"t\":1,\"horizontal\":0.25}\n{\"t\":2,\"up\":\"Jump\"}\n"
                             "{\"t\":2.5,\"pointer\":\"press\",\"id\":3,\"at\":[1.5,2]}\n{\"t\":3,\"frame\":true}";
    TempFolder folder;
    const InputScript read = InputScript::ParseFile(folder.Write("session.jsonl", text).string());
    EXPECT_EQ(Described(read), Described(ParseText(text)));
    EXPECT_EQ(read.steps.size(), 5u);
    EXPECT_EQ(read.frameTimes, (std::vector<double>{0.5, 3}));
    EXPECT_EQ(read.WidgetOf(read.steps[0]), longName);
    EXPECT_EQ(read.steps[4].line, 9u);

    const std::string bad = text.substr(0, text.rfind('\n')) + "\n{\"t\":1,\"frame\":true}\n";
    const std::string path = folder.Write("bad.jsonl", bad).string();
    try {
        InputScript::ParseFile(path);
        ADD_FAILURE() << "accepted";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(e.what(), path + ": line 10: \"t\" goes back in time");
    }
}

TEST(InputScript, MalformedLinesNameTheFileAndTheLine) {
    struct Case {
        std::string before;   // lines that make the bad one bad
        std::string line;
        std::string message;  // after "session.jsonl: line N: "
    };
    const Case cases[] = {
        {"", R"({"t":1,"horizontal":1.5})", "\"horizontal\": 1.5 is out of range (-1 to 1)"},
        {"", R"({"t":1,"horizontal":-1e300})", "\"horizontal\": -1e+300 is out of range (-1 to 1)"},
        {"", R"({"t":1,"horizontal":"left"})", "\"horizontal\" must be a number from -1 to 1"},
        {"", R"({"t":1,"tap":3})", "\"tap\" must name a widget"},
        {"", R"({"t":1,"down":""})", "\"down\" must name a widget"},
        {"", R"({"t":1,"slide":"LeftControl","to":"RightControl"})", "no finger holds \"LeftControl\""},
        {"{\"t\":0,\"down\":\"LeftControl\"}\n", R"({"t":1,"slide":"LeftControl"})",
         "\"slide\" needs \"to\": the widget the finger slides onto"},
        {"{\"t\":0,\"down\":\"LeftControl\"}\n", R"({"t":1,"down":"LeftControl"})",
         "a finger already holds \"LeftControl\""},
        {"{\"t\":0,\"down\":\"LeftControl\"}\n{\"t\":0,\"down\":\"RightControl\"}\n",
         R"({"t":1,"slide":"LeftControl","to":"RightControl"})", "a finger already holds \"RightControl\""},
        {"{\"t\":0,\"down\":\"A\"}\n{\"t\":0,\"down\":\"B\"}\n{\"t\":0,\"down\":\"C\"}\n{\"t\":0,\"down\":\"D\"}\n",
         R"({"t":1,"down":"E"})", "more than 4 fingers held at once"},
        {"{\"t\":0,\"down\":\"LeftControl\"}\n{\"t\":0,\"up\":\"LeftControl\"}\n", R"({"t":1,"up":"LeftControl"})",
         "no finger holds \"LeftControl\""},
        {"", R"({"t":1,"tap":"PlaySingleButton","to":"X"})", "\"to\" does not belong with \"tap\""},
        {"", R"({"t":1,"pointer":"click","id":0,"at":[1,2]})", "\"pointer\" must be press, move or release"},
        {"", R"({"t":1,"pointer":"press","at":[1,2]})", "\"id\" must be -1 (the mouse) or a finger from 0 to 9"},
        {"", R"({"t":1,"pointer":"press","id":10,"at":[1,2]})", "\"id\" must be -1 (the mouse) or a finger from 0 to 9"},
        {"", R"({"t":1,"pointer":"press","id":0,"at":[1]})", "\"at\" must be [x, y] in pixels"},
        {"", R"({"t":1,"pointer":"press","id":0})", "\"at\" must be [x, y] in pixels"},
        {"", R"({"t":1,"screen":[0,1080]})", "\"screen[0]\": 0 is out of range (1 to 16384)"},
        {"", R"({"t":1,"screen":[1920,1e26]})", "\"screen[1]\": 1e+26 is out of range (1 to 16384)"},
        {"", R"({"t":1,"screen":"big"})", "\"screen\" must be [width, height] in pixels, 1 or more"},
        {"", R"({"t":1,"pointer":"press","id":0,"at":[1e26,2]})", "\"at[0]\": 1e+26 is out of range (-100000 to 100000)"},
        {"", R"({"t":1e26,"press":"right"})", "\"t\": 1e+26 is out of range (0 to 604800)"},
        {"", R"({"t":604800.5,"press":"right"})", "\"t\": 604800.5 is out of range (0 to 604800)"},
        {"", R"({"t":1,"frame":false})", "\"frame\" must be true"},
        {"{\"t\":1,\"frame\":true}\n", R"({"t":1,"frame":true})", "a frame at the time of the frame before"},
        {"", R"({"seed":-1})", "\"seed\" must be a whole number, 0 or more"},
        {"", R"({"width":0,"height":720})", "\"width\": 0 is out of range (1 to 16384)"},
        {"", R"({"width":1280,"height":99999999999999999999})", "\"height\" must be a number of pixels, 1 or more"},
        {"", R"({"width":1280,"height":9223372036854775807})", "\"height\": 9223372036854775807 is out of range (1 to 16384)"},
        {"", R"({"prefs":{"Level":[1]}})", "\"prefs\": \"Level\" must be an integer or a string"},
        {"", R"({"options":[]})", "\"options\" must be an object"},
        {"", "{\"t\":1,\"tap\":\"" + std::string(InputScript::MAX_LINE_BYTES - 15, 'W') + "\"}",
         "holds 4194305 bytes, more than the 4 MB a line may hold"},
        // A header is the first line only; later it is a line without its time.
        {"{\"seed\":1}\n", R"({"seed":2})", "\"t\" must be a number of seconds, 0 or more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 80));
        const int line = int(std::count(c.before.begin(), c.before.end(), '\n')) + 1;
        try {
            ParseText(c.before + c.line + "\n");
            ADD_FAILURE() << "accepted";
        } catch (const InputScriptError& e) {
            EXPECT_EQ(e.what(), "session.jsonl: line " + std::to_string(line) + ": " + c.message);
        }
    }
}

}  // namespace
