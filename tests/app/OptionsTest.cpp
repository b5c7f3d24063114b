#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/platform/WindowDisplay.h"

using namespace tagalong;

namespace {

ParsedCommandLine Parse(std::vector<std::string> args) {
    // The program name takes the first place, as it does in main. It goes in before the pointers
    // are collected, because inserting can move the strings.
    args.insert(args.begin(), "tagalong");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

TEST(Options, ReadsEveryOptionInBothSpellings) {
    // Values come both as the next argument and after an equals sign. A lone "-" counts as a value
    // for --trace, while an option name in that place is refused in the table of bad command
    // lines.
    const ParsedCommandLine parsed = Parse({"--headless", "--seconds", "2.5", "--trace", "-", "--prefs=p.json",
                                            "--seed", "18446744073709551615", "--content", "dir"});
    // Stops the case here, since the options mean little once parsing has failed.
    ASSERT_EQ(parsed.error, "");
    const Options& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.trace, "-");
    EXPECT_EQ(o.prefs, "p.json");
    // The largest 64-bit unsigned number, 2^64 - 1. One more is refused in the table of bad
    // command lines, so the seed is not read through a double or a signed type.
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.content, "dir");
}

TEST(Options, ReadsTheDrawingOptions) {
    // --at is allowed without --seconds because a headless run ends at 60 s and 2.5 falls before
    // that.
    const ParsedCommandLine parsed = Parse({"--headless", "--screenshot", "shot.png", "--at=2.5", "--width", "2340",
                                            "--height", "1080", "--playground", "--font", "my.ttf"});
    ASSERT_EQ(parsed.error, "");
    const Options& o = parsed.options;
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_EQ(o.at, 2.5);
    EXPECT_EQ(o.width, 2340);
    EXPECT_EQ(o.height, 1080);
    EXPECT_TRUE(o.playground);
    EXPECT_EQ(o.font, "my.ttf");
    // An empty command line shows the defaults, which proves that the values above came from the
    // options.
    const ParsedCommandLine plain = Parse({});
    EXPECT_EQ(plain.options.width, 1280);
    EXPECT_EQ(plain.options.height, 720);
    EXPECT_FALSE(plain.options.playground);
}

TEST(Options, TheThemeOptionNamesAStartTheme) {
    EXPECT_EQ(Parse({"--theme", "default"}).options.theme, ThemeId::Default);
    EXPECT_EQ(Parse({"--theme=first"}).options.theme, ThemeId::First);
    // No theme is kept apart from the default theme, so that a recording can fill in its own when
    // none was given.
    EXPECT_EQ(Parse({}).options.theme, std::nullopt);
}

TEST(Options, DefaultsWithoutOptions) {
    const ParsedCommandLine parsed = Parse({});
    ASSERT_EQ(parsed.error, "");
    EXPECT_FALSE(parsed.options.headless);
    // Empty instead of zero, because zero is a length that can be asked for.
    EXPECT_FALSE(parsed.options.seconds.has_value());
    EXPECT_EQ(parsed.options.trace, "");
    EXPECT_EQ(parsed.options.content, "content");
}

TEST(Options, NamesWhatIsWrongWithABadCommandLine) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"level-3"}, "unexpected argument 'level-3'"},
        {{"--seconds"}, "option '--seconds' needs a value S"},
        {{"--trace", "--headless"}, "option '--trace' needs a value FILE"},
        {{"--seconds", "soon"}, "option '--seconds' expects a number of seconds from 0 to 604800 (a week), not 'soon'"},
        {{"--seconds", "-1"}, "option '--seconds' expects a number of seconds from 0 to 604800 (a week), not '-1'"},
        {{"--seconds", "inf"}, "option '--seconds' expects a number of seconds from 0 to 604800 (a week), not 'inf'"},
        {{"--seconds", "1s"}, "option '--seconds' expects a number of seconds from 0 to 604800 (a week), not '1s'"},
        {{"--seconds", "604800.5"}, "option '--seconds' expects a number of seconds from 0 to 604800 (a week), not '604800.5'"},
        {{"--seconds", "1e26"}, "option '--seconds' expects a number of seconds from 0 to 604800 (a week), not '1e26'"},
        {{"--seconds", "nan"}, "option '--seconds' expects a number of seconds from 0 to 604800 (a week), not 'nan'"},
        {{"--screenshot", "s.png", "--at", "1e9"}, "option '--at' expects a number of seconds from 0 to 604800 (a week), not '1e9'"},
        {{"--level", "0"}, "option '--level' expects a level number from 1 to 10000, not '0'"},
        {{"--level", "10001"}, "option '--level' expects a level number from 1 to 10000, not '10001'"},
        {{"--level", "99999999999"}, "option '--level' expects a level number from 1 to 10000, not '99999999999'"},
        {{"--autoplay", "--autoplay-skip", "10001"}, "option '--autoplay-skip' expects a level number from 1 to 10000, not '10001'"},
        {{"--bots", "101"}, "option '--bots' expects a number of bots from 0 to 100, not '101'"},
        {{"--bots", "-1"}, "option '--bots' expects a number of bots from 0 to 100, not '-1'"},
        {{"--bots", "2.5"}, "option '--bots' expects a number of bots from 0 to 100, not '2.5'"},
        {{"--playground", "--bots", "5"}, "option '--bots' sets the bots of the game's levels; the playground has its own three"},
        {{"--check-content", "--bots", "5"}, "option '--bots' sets who plays; '--check-content' plays only with '--play'"},
        {{"--seed", "-3"}, "option '--seed' expects a whole number, 0 or more, not '-3'"},
        {{"--seed", "18446744073709551616"}, "option '--seed' expects a whole number, 0 or more, not '18446744073709551616'"},
        {{"--headless=yes"}, "option '--headless' takes no value"},
        {{"--prefs="}, "option '--prefs' expects a file name"},
        {{"--analytics="}, "option '--analytics' expects a file name"},
        {{"--analytics"}, "option '--analytics' needs a value FILE"},
        {{"--width", "319"}, "option '--width' expects a number of pixels from 320 to 16384, not '319'"},
        {{"--width", "16385"}, "option '--width' expects a number of pixels from 320 to 16384, not '16385'"},
        {{"--height", "239"}, "option '--height' expects a number of pixels from 240 to 16384, not '239'"},
        {{"--height", "720.5"}, "option '--height' expects a number of pixels from 240 to 16384, not '720.5'"},
        {{"--at", "1"}, "option '--at' needs '--screenshot FILE'"},
        {{"--theme", "First"}, "option '--theme' expects default or first, not 'First'"},
        {{"--theme", "2"}, "option '--theme' expects default or first, not '2'"},
        {{"--theme="}, "option '--theme' expects default or first, not ''"},
        {{"--headless", "--screenshot", "s.png", "--at", "61"}, "option '--at' asks for a screenshot after the run ends at 60 s"},
        {{"--screenshot", "s.png", "--seconds", "2", "--at", "2.5"},
         "option '--at' asks for a screenshot after the run ends at 2 s"},
        {{"--headless", "--record", "r.jsonl"}, "option '--record' records a player in a window; a headless run has none"},
        {{"--record", "r.jsonl", "--inputs", "s.jsonl"}, "option '--record' records a player, not an input script"},
        {{"--play"}, "option '--play' plays the levels a content check loads; use it with '--check-content'"},
        {{"--map", "levels/a.tmj", "--playground"}, "option '--map' plays a map, not the playground"},
        {{"--check-content", "--map", "levels/a.tmj"}, "option '--map' plays a map; to check it, name it after '--check-content'"},
        {{"--check-content", "--autoplay"}, "option '--check-content' checks the content without playing it; '--autoplay' would be ignored"},
        {{"--check-content", "levels/level-01.tmj", "--inputs", "s.jsonl"},
         "option '--check-content' checks the content without playing it; '--inputs' would be ignored"},
        {{"--screenshot", "s.png", "--check-content"},
         "option '--check-content' checks the content without playing it; '--screenshot' would be ignored"},
        {{"--check-content", "--level", "2"}, "option '--check-content' checks the content without playing it; '--level' would be ignored"},
        {{"--playground", "--check-content"},
         "option '--check-content' checks the content without playing it; '--playground' would be ignored"},
        {{"--check-content", "--play", "--autoplay"},
         "option '--play' plays each level checked with the automated player of its own; '--autoplay' would be ignored"},
        {{"--check-content", "--play", "--autoplay-skip", "2"},
         "option '--play' plays each level checked with the automated player of its own; '--autoplay-skip' would be ignored"},
        {{"--check-content", "--autoplay-skip", "2"},
         "option '--check-content' checks the content without playing it; '--autoplay-skip' would be ignored"},
        {{"--check-content", "--play", "--seconds", "0"}, "option '--seconds' gives each level of '--play' no time to be played"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const ParsedCommandLine parsed = Parse(c.args);
        EXPECT_EQ(parsed.error, c.error);
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}

// The upper bounds are inclusive: a week of game time, level 10000.
TEST(Options, TheBoundsThemselvesAreAccepted) {
    const ParsedCommandLine parsed = Parse({"--headless", "--seconds", "604800", "--level", "10000", "--screenshot",
                                            "s.png", "--at", "604800", "--bots", "100"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.seconds, 604800.0);
    EXPECT_EQ(parsed.options.level, 10000);
    EXPECT_EQ(parsed.options.bots, 100);
    EXPECT_EQ(Parse({"--seconds", "0"}).options.seconds, 0.0);
    EXPECT_EQ(Parse({"--bots", "0"}).options.bots, 0);
}

TEST(Options, UsageListsEveryOption) {
    const std::string usage = Usage();
    // The names come from the option table itself, so a new option is covered without a change
    // here.
    for (const OptionSpec& option : OptionTable()) EXPECT_NE(usage.find(option.name), std::string::npos) << option.name;
}

// A size on the command line is one the window opens at, and the other way round.
TEST(Options, TheSizesTheOptionsTakeAreTheSizesAWindowOpensAt) {
    // The smallest accepted size, one pixel short in width, one short in height, too small in
    // both, and a size well inside.
    for (const engine::SizeI size : {engine::SizeI{320, 240}, engine::SizeI{319, 240}, engine::SizeI{320, 239},
                                     engine::SizeI{16, 16}, engine::SizeI{640, 360}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        const bool taken = Parse({"--width", std::to_string(size.w), "--height", std::to_string(size.h)}).error.empty();
        bool opens = true;
        try {
            // The constructor throws for a size it refuses, so getting past it counts as opening.
            engine::WindowDisplay window(engine::WindowSettings{"test", size, false, false, true});
        } catch (const std::runtime_error&) {
            opens = false;
        }
        // Only agreement is checked: if the minimum moves, it has to move in both places.
        EXPECT_EQ(taken, opens);
    }
}

// A recording's header carries the options that change what is played; the command line still wins.
TEST(Options, ARecordingsOptionsFillInWhatTheCommandLineLeavesOut) {
    Options recorded;
    recorded.level = 4;
    recorded.theme = ThemeId::First;
    recorded.autoplay = true;
    recorded.bots = 10;
    const nlohmann::ordered_json header = RecordedOptions(recorded);
    EXPECT_EQ(header.dump(), R"({"level":4,"theme":"first","autoplay":true,"bots":10})");

    Options replay;
    replay.theme = ThemeId::Default;   // given on the command line
    EXPECT_EQ(ApplyRecordedOptions(replay, header), "");
    EXPECT_EQ(replay.level, 4);
    EXPECT_EQ(replay.theme, ThemeId::Default);
    EXPECT_TRUE(replay.autoplay);
    EXPECT_EQ(replay.bots, 10);
    EXPECT_FALSE(replay.playground);

    struct Case {
        const char* header;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"level":0})", "\"options\": \"level\" must be a level number from 1 to 10000"},
        {R"({"theme":"dusk"})", "\"options\": \"theme\" must be default or first"},
        {R"({"autoplay":1})", "\"options\": \"autoplay\" must be true or false"},
        {R"({"bots":101})", "\"options\": \"bots\" must be a number of bots from 0 to 100"},
        {R"({"bots":"3"})", "\"options\": \"bots\" must be a number of bots from 0 to 100"},
        {R"({"speed":2})", "\"options\": unknown option \"speed\""},
        {R"({"playground":true,"level":2})", "option '--level' starts a level of the game, not the playground"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        Options options;
        EXPECT_EQ(ApplyRecordedOptions(options, nlohmann::ordered_json::parse(c.header)), c.problem);
    }
}
