#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ThemeId.h"

namespace tagalong {

// Exit statuses of the program.
constexpr int EXIT_DONE = 0;
constexpr int EXIT_USAGE = 2;     // one line on stderr says what is wrong with the command line
constexpr int EXIT_CONTENT = 3;   // bad content; the message names the file, the object and the field
constexpr int EXIT_FAILED = 1;    // the run could not do what it was asked (a window, a screenshot)

// What the command line asks for.
struct Options {
    bool headless = false;
    std::optional<double> seconds;   // game seconds to run; headless runs default to 60
    std::string trace;               // the trace file; "-" is standard output, "" no trace
    std::string prefs;               // the preference file; "" the platform's own
    uint64_t seed = 1;
    std::string content = "content";
    std::string inputs;              // a timed input script; "" none
    bool help = false;
    std::string screenshot;          // a PNG of the frame drawn at game second `at`; "" none
    std::optional<double> at;        // when the screenshot is taken; the first frame without it
    int width = 1280;                // window or offscreen size in pixels
    int height = 720;
    bool playground = false;         // the playground instead of the game's own scenes
    std::optional<int> level;        // the level to start in, 1-based; none: the saved level
    std::string map;                 // a map of the content folder played on its own; "" the catalogue
    std::string font;                // a font file or installed family instead of the shipped font
    bool checkContent = false;       // load the content without playing, report its problems
    std::vector<std::string> checkFiles;   // the files to check; none: all of them
    bool play = false;               // with checkContent: the automated player plays every level checked
    std::optional<ThemeId> theme;    // the start theme instead of the theme manager's own
    std::string language;            // the interface language of this run ("en", "zh"); "" the player's
    bool autoplay = false;           // an automated player steers with the on-screen controls
    std::string record;              // where a window session's recording goes; "" none
    std::string analytics;           // the analytics SDK's settings file; "" the content folder's own
    std::string ads;                 // the ad SDK's settings; "" the content's config/ads.json
    std::optional<int> autoplaySkip; // the level of the run on which the automated player skips
    std::optional<int> bots;         // bots in every level, the theme's in turn; none: the theme's own
    // Whether the command line set them: a recorded session's header gives them otherwise.
    bool seedGiven = false, widthGiven = false, heightGiven = false;

    static constexpr double HEADLESS_SECONDS = 60;
    static constexpr double PLAY_CHECK_SECONDS = 120;   // each level's time in a content check's play
    static constexpr int MAX_BOTS = 100;      // a crowd far past any level's design
    static constexpr int MAX_LEVEL = 10000;   // far past any catalogue; a level past its end is refused later
};

// One row of the option table. A new option is a field of Options and a row here.
struct OptionSpec {
    const char* name;       // "--seconds"
    const char* argument;   // what its value is ("S"); nullptr for a flag
    const char* meaning;
    // Stores the value; returns what is wrong with it, or "" when it is fine.
    std::string (*apply)(Options& options, std::string_view value);
};

const std::vector<OptionSpec>& OptionTable();

struct ParsedCommandLine {
    Options options;
    std::string error;   // "" when the command line is fine
};

// Accepts "--name value" and "--name=value".
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

// The options that change what is played, for a recording's header: {"level":3,"theme":"first",...},
// each only when set.
nlohmann::ordered_json RecordedOptions(const Options& options);
// Takes those of a recording's header that the command line did not set; returns what is wrong
// with them, or "".
std::string ApplyRecordedOptions(Options& options, const nlohmann::ordered_json& recorded);
std::string Usage();

}  // namespace tagalong
