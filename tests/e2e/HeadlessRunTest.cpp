// Runs the built program as a player's machine would and reads what it prints.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

// Each test starts the built program with a command line, then judges it by its exit status, its
// standard output and error, and the files it leaves behind. Input files and preferences live in
// temporary folders, so the tests share no state and can run in any order. With "--trace -" the
// trace arrives on standard output as one JSON object a line, which the tests split and parse or
// compare whole. The statuses expected are 0 for a finished run, 1 for a screenshot that cannot be
// written, 2 for a bad command line and 3 for content that cannot be loaded.
TEST(HeadlessRun, TracesValidJsonLinesToStandardOutput) {
    TempFolder folder;
    const ProgramRun run = Tagalong({"--headless", "--seconds", "1", "--trace", "-", "--prefs", (folder / "prefs.json").string(),
                              "--content", TAGALONG_CONTENT_DIR});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = Lines(run.out);
    ASSERT_FALSE(lines.empty());
    double last = 0;
    for (const auto& line : lines) {
        nlohmann::json entry;
        ASSERT_NO_THROW(entry = nlohmann::json::parse(line)) << line;
        ASSERT_TRUE(entry.is_object()) << line;
        ASSERT_TRUE(entry["t"].is_number()) << line;
        ASSERT_TRUE(entry["kind"].is_string()) << line;
        EXPECT_GE(entry["t"].get<double>(), last) << "time never goes back";
        last = entry["t"];
    }
    EXPECT_DOUBLE_EQ(last, 1.0) << "the last line is written at the end of the run";
}

// The playground's characters are traced as they move, so two runs that drifted apart by a single
// step would show it in every later line.
TEST(HeadlessRun, TheSameSeedAndScriptGiveTheSameTraceByteForByte) {
    TempFolder folder;
    const std::string script =
        (std::filesystem::path(TAGALONG_SOURCE_DIR).parent_path() / "docs/scripts/playground-run.jsonl").string();
    // Left is pressed at 0.5 s and never released, and jump is held from 1.5 s to 1.7 s.
    const auto otherScript = folder.Write("left.jsonl", "{\"t\":0.5,\"press\":\"left\"}\n{\"t\":1.5,\"press\":\"jump\"}\n"
                                                        "{\"t\":1.7,\"release\":\"jump\"}\n");
    auto once = [&](const std::string& name, const std::string& inputs) {
        return Tagalong({"--headless", "--playground", "--seconds", "8", "--seed", "7", "--inputs", inputs, "--trace", "-",
                         "--prefs", (folder / name).string(), "--content", TAGALONG_CONTENT_DIR});
    };
    // Each run gets its own preference file, so none can start from what an earlier one saved.
    const ProgramRun first = once("a.json", script), second = once("b.json", script);
    const ProgramRun other = once("c.json", otherScript.string());
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(other.status, 0) << other.err;

    std::vector<nlohmann::json> positions;
    for (const auto& line : Lines(first.out))
        if (auto entry = nlohmann::json::parse(line); entry["kind"] == "characters") positions.push_back(entry);
    // Over 8 seconds this asks for nearly nine position lines a second. Together with the movement
    // check below, it keeps the byte comparison from passing on two traces in which nothing
    // happens.
    ASSERT_GE(positions.size(), 70u) << first.out.substr(0, 400);
    for (const char* name : {"Player", "Ember", "Moss", "Pip"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(positions.front().contains(name));
        // Only the first and last positions are compared, on their first coordinate, so a
        // character that wandered off and came back would fail.
        EXPECT_GT(std::abs(positions.back()[name][0].get<double>() - positions.front()[name][0].get<double>()), 3)
            << "every character has moved";
    }
    EXPECT_EQ(first.out, second.out);
    EXPECT_NE(first.out, other.out) << "the script steers what is traced";
}

TEST(HeadlessRun, ABadCommandLineExitsWithStatus2AndOneLineNamingTheProblem) {
    // The cases are an unknown option, a value that is not a number and an option with its value
    // left out.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--bogus"},
                                                 std::vector<std::string>{"--headless", "--seconds", "later"},
                                                 std::vector<std::string>{"--trace"}}) {
        SCOPED_TRACE(args.back());
        const ProgramRun run = Tagalong(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        // The message must name the option at fault, not just the bad word: for "later" that is
        // "--seconds", the option it was given to.
        EXPECT_NE(run.err.find(args.front() == "--bogus" ? "--bogus" : args.back() == "later" ? "--seconds" : "--trace"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST(HeadlessRun, BrokenContentExitsWithStatus3NamingTheFile) {
    TempFolder content;
    // The boot scene parses and points at a template that exists, so the failure comes only from
    // the component type inside that template. The error has to name the template, not the scene
    // that asked for it.
    content.Write("scenes/boot.json", R"({"name":"Boot","components":[{"type":"Init",
        "objectToInstantiate":["templates/managers/GameManager.json"]}]})");
    content.Write("config/physics.json", "{}");
    content.Write("templates/managers/GameManager.json", R"({"name":"GameManager","components":[{"type":"GameMangler"}]})");
    TempFolder folder;
    const ProgramRun run = Tagalong({"--headless", "--seconds", "1", "--prefs", (folder / "prefs.json").string(), "--content",
                              content.Path().string()});
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("templates/managers/GameManager.json"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("GameMangler"), std::string::npos) << run.err;

    // "nowhere" is never created, so here the content folder itself is absent.
    const ProgramRun missing = Tagalong({"--headless", "--prefs", (folder / "prefs.json").string(), "--content",
                                  (content / "nowhere").string()});
    EXPECT_EQ(missing.status, 3);
    EXPECT_NE(missing.err.find("nowhere"), std::string::npos) << missing.err;
    EXPECT_EQ(Lines(missing.err).size(), 1u) << missing.err;
}

TEST(HeadlessRun, ACorruptPreferenceFileIsKeptAsideAndReportedInTheTrace) {
    TempFolder folder;
    // The JSON stops after the colon, so it cannot be parsed. The run must still end with status
    // 0, and the copy set aside must hold these same bytes.
    folder.Write("prefs.json", "{\"LastPlayedLevelIndex\":");
    const ProgramRun run = Tagalong({"--headless", "--seconds", "0.5", "--trace", "-", "--prefs",
                              (folder / "prefs.json").string(), "--content", TAGALONG_CONTENT_DIR});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadText(folder / "prefs.json.corrupt-1"), "{\"LastPlayedLevelIndex\":");
    bool reported = false;
    for (const auto& line : Lines(run.out)) {
        const auto entry = nlohmann::json::parse(line);
        // The kind is tested first because the entry is const, and reading a key that a const JSON
        // object lacks is undefined behaviour; lines of other kinds need not have a level or
        // message.
        reported = reported || (entry["kind"] == "log" && entry["level"] == "warning" &&
                                entry["message"].get<std::string>().find("corrupt-1") != std::string::npos);
    }
    EXPECT_TRUE(reported) << run.out;
}

namespace {
// Width and height from a PNG file's header; zeros when it is not a PNG.
std::pair<int, int> PngSize(const std::string& bytes) {
    // A PNG has an 8-byte signature, then the first chunk's length and type, which puts the width
    // at byte 16 and the height at byte 20. The last byte read is 23, hence the minimum of 24.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto at = [&](size_t i) {
        // The numbers are big-endian: 640 is stored as 0, 0, 2, 128, and 2 * 256 + 128 gives it
        // back. Without the unsigned cast, a byte such as 128 would turn negative where char is
        // signed and its sign bits would swamp the rest.
        return int(static_cast<unsigned char>(bytes[i])) << 24 | int(static_cast<unsigned char>(bytes[i + 1])) << 16 |
               int(static_cast<unsigned char>(bytes[i + 2])) << 8 | int(static_cast<unsigned char>(bytes[i + 3]));
    };
    return {at(16), at(20)};
}
}  // namespace

TEST(HeadlessRun, ScreenshotIsAPngOfTheAskedSizeAndLeavesTheTraceAsItWas) {
    TempFolder folder;
    const std::string shot = (folder / "shot.png").string();
    const std::vector<std::string> common = {"--headless", "--seconds", "1", "--trace", "-", "--content",
                                             TAGALONG_CONTENT_DIR, "--prefs", (folder / "prefs.json").string()};
    std::vector<std::string> withShot = common;
    // The picture is taken halfway through the one-second run, so a disturbance it caused could
    // still show in the trace lines that follow.
    withShot.insert(withShot.end(), {"--screenshot", shot, "--at", "0.5", "--width", "640", "--height", "360"});
    const ProgramRun plain = Tagalong(common);
    const ProgramRun shooting = Tagalong(withShot);
    ASSERT_EQ(shooting.status, 0) << shooting.err;
    EXPECT_EQ(PngSize(ReadText(folder / "shot.png")), (std::pair<int, int>{640, 360}));
    EXPECT_EQ(shooting.out, plain.out);   // drawing is passive: the same run, the same trace
}

TEST(HeadlessRun, AScreenshotThatCannotBeWrittenFailsNamingThePath) {
    TempFolder folder;
    // The folders "no" and "such" do not exist, so the file cannot be opened for writing unless
    // the program creates them, and the test requires that it does not.
    const ProgramRun run = Tagalong({"--headless", "--seconds", "0.1", "--content", TAGALONG_CONTENT_DIR, "--prefs",
                                     (folder / "prefs.json").string(), "--screenshot",
                                     (folder / "no" / "such" / "shot.png").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find("no/such/shot.png"), std::string::npos) << run.err;
}
