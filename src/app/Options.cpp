#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "engine/log/Excerpt.h"
#include "engine/math/Limits.h"
#include "engine/math/NumberText.h"
#include "engine/platform/DisplaySize.h"

namespace tagalong {
namespace {

std::string Invalid(std::string_view value, const char* expected) {
    return "expects " + std::string(expected) + ", not '" + engine::Excerpt(value) + "'";
}

// The whole text must be the number.
template <class N>
bool ParseNumber(std::string_view text, N& out) {
    if constexpr (std::is_floating_point_v<N>) {
        return engine::NumberText::Parse(text, out);
    } else {
        if (text.empty()) return false;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    }
}

// Game time: a week is far past any test or soak run, and a typo of a few zeros too many is refused.
std::string ParseSeconds(std::string_view value, std::optional<double>& out) {
    double seconds = 0;
    // from_chars reads "inf" as a double, so refusing it falls to the range check and not to the
    // parse.
    if (!ParseNumber(value, seconds) || !engine::limits::RUN_SECONDS.Contains(seconds))
        return Invalid(value, ("a number of seconds from 0 to " + engine::Range::FormatNumber(engine::limits::RUN_SECONDS.max) +
                               " (a week)").c_str());
    out = seconds;
    return {};
}

// Only emptiness is tested, not whether the file exists. "--trace=" arrives here with an empty
// value, which Options would otherwise read as no trace wanted.
std::string ParseFile(std::string_view value, std::string& out) {
    if (value.empty()) return "expects a file name";
    out = value;
    return {};
}

// The window's own limits, so that a size the options take is one the window opens at.
template <int MIN>
std::string ParseSize(std::string_view value, int& out) {
    int pixels = 0;
    // A number too large for int already fails in ParseNumber, so the comparisons see the true
    // value.
    if (!ParseNumber(value, pixels) || pixels < MIN || pixels > engine::DisplaySize::MAX)
        return Invalid(value, ("a number of pixels from " + std::to_string(MIN) + " to " +
                               std::to_string(engine::DisplaySize::MAX)).c_str());
    out = pixels;
    return {};
}

std::string ParseTheme(std::string_view value, std::optional<ThemeId>& out) {
    const std::optional<ThemeId> theme = ThemeIdNamedLowerCase(value);
    if (!theme) return Invalid(value, ThemeIdNameChoice(true).c_str());
    out = theme;
    return {};
}

std::string ParseLanguage(std::string_view value, std::string& out) {
    if (value != "en" && value != "zh") return Invalid(value, "en or zh");
    out = value;
    return {};
}

// A whole number from `low` to `high`; `what` names it: "a level number", "a number of bots".
std::string ParseWholeIn(std::string_view value, int low, int high, const char* what, std::optional<int>& out) {
    int number = 0;
    if (!ParseNumber(value, number) || number < low || number > high)
        return Invalid(value, (std::string(what) + " from " + std::to_string(low) + " to " + std::to_string(high)).c_str());
    out = number;
    return {};
}

std::string ParseLevel(std::string_view value, std::optional<int>& out) {
    return ParseWholeIn(value, 1, Options::MAX_LEVEL, "a level number", out);
}

std::string ParseBots(std::string_view value, std::optional<int>& out) {
    return ParseWholeIn(value, 0, Options::MAX_BOTS, "a number of bots", out);
}

// What single options cannot say about themselves.
std::string CheckTogether(const Options& o) {
    if (!o.map.empty() && o.level) return "option '--map' plays one map on its own; '--level' picks one of the catalogue";
    if (!o.map.empty() && o.playground) return "option '--map' plays a map, not the playground";
    if (!o.map.empty() && o.checkContent)
        return "option '--map' plays a map; to check it, name it after '--check-content'";
    if (o.play && !o.checkContent)
        return "option '--play' plays the levels a content check loads; use it with '--check-content'";
    if (o.checkContent) {
        // A check plays nothing, or only its own automated player with --play: each of these would be
        // ignored without a word.
        const char* ignored = o.autoplay ? "--autoplay" : o.autoplaySkip ? "--autoplay-skip" : !o.inputs.empty() ? "--inputs"
                            : !o.record.empty() ? "--record" : !o.screenshot.empty() ? "--screenshot" : o.level ? "--level"
                            : o.playground ? "--playground" : nullptr;
        if (ignored && o.play)
            return std::string("option '--play' plays each level checked with the automated player of its own; '") + ignored +
                   "' would be ignored";
        if (ignored) return std::string("option '--check-content' checks the content without playing it; '") + ignored + "' would be ignored";
        if (o.bots && !o.play) return "option '--bots' sets who plays; '--check-content' plays only with '--play'";
        if (o.play && o.seconds && *o.seconds <= 0) return "option '--seconds' gives each level of '--play' no time to be played";
    }
    if (o.level && o.playground) return "option '--level' starts a level of the game, not the playground";
    if (o.bots && o.playground) return "option '--bots' sets the bots of the game's levels; the playground has its own three";
    if (o.autoplay && o.playground) return "option '--autoplay' plays the game's levels, not the playground";
    if (o.autoplaySkip && !o.autoplay) return "option '--autoplay-skip' needs '--autoplay'";
    if (o.at && o.screenshot.empty()) return "option '--at' needs '--screenshot FILE'";
    if (!o.record.empty() && o.headless) return "option '--record' records a player in a window; a headless run has none";
    // A script's input would be missing from the recording, so its replay would go elsewhere.
    if (!o.record.empty() && !o.inputs.empty()) return "option '--record' records a player, not an input script";
    const std::optional<double> end = o.seconds ? o.seconds : o.headless ? std::optional(Options::HEADLESS_SECONDS) : std::nullopt;
    if (o.at && end && *o.at > *end) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", *end);
        return "option '--at' asks for a screenshot after the run ends at " + std::string(seconds) + " s";
    }
    return {};
}

}  // namespace

const std::vector<OptionSpec>& OptionTable() {
    static const std::vector<OptionSpec> table = {
        {"--headless", nullptr, "run without a window, on the virtual clock",
         [](Options& o, std::string_view) {
             o.headless = true;
             return std::string();
         }},
        {"--seconds", "S", "stop after S seconds of game time (headless default 60)",
         [](Options& o, std::string_view v) { return ParseSeconds(v, o.seconds); }},
        {"--trace", "FILE", "write the event trace as JSON Lines; - writes to standard output",
         [](Options& o, std::string_view v) { return ParseFile(v, o.trace); }},
        {"--prefs", "FILE", "the preference file to use instead of the platform's own",
         [](Options& o, std::string_view v) { return ParseFile(v, o.prefs); }},
        {"--seed", "N", "the random seed",
         [](Options& o, std::string_view v) {
             o.seedGiven = true;
             return ParseNumber(v, o.seed) ? std::string() : Invalid(v, "a whole number, 0 or more");
         }},
        {"--content", "DIR", "the content folder",
         [](Options& o, std::string_view v) { return ParseFile(v, o.content); }},
        {"--screenshot", "FILE", "write a PNG of the frame drawn at the second --at gives (works headless)",
         [](Options& o, std::string_view v) { return ParseFile(v, o.screenshot); }},
        {"--at", "S", "the game second of the screenshot (default: the first frame)",
         [](Options& o, std::string_view v) { return ParseSeconds(v, o.at); }},
        {"--width", "W", "window or offscreen width in pixels (default 1280)",
         [](Options& o, std::string_view v) {
             o.widthGiven = true;
             return ParseSize<engine::DisplaySize::MIN_WIDTH>(v, o.width);
         }},
        {"--height", "H", "window or offscreen height in pixels (default 720)",
         [](Options& o, std::string_view v) {
             o.heightGiven = true;
             return ParseSize<engine::DisplaySize::MIN_HEIGHT>(v, o.height);
         }},
        {"--playground", nullptr, "play in the playground: a room with platforms, the player and three bots",
         [](Options& o, std::string_view) {
             o.playground = true;
             return std::string();
         }},
        {"--level", "N", "start in level N of the catalogue (1 the first) instead of the saved one",
         [](Options& o, std::string_view v) { return ParseLevel(v, o.level); }},
        {"--map", "FILE", "play one map of the content folder on its own; a window run reloads it when it is saved",
         [](Options& o, std::string_view v) { return ParseFile(v, o.map); }},
        {"--font", "FILE", "the font file (or installed font family) for all text, instead of the game's own",
         [](Options& o, std::string_view v) { return ParseFile(v, o.font); }},
        {"--theme", "NAME", "the start theme: default (meadow) or first (night)",
         [](Options& o, std::string_view v) { return ParseTheme(v, o.theme); }},
        {"--lang", "LANG", "the interface language of this run: en (English) or zh (Simplified Chinese)",
         [](Options& o, std::string_view v) { return ParseLanguage(v, o.language); }},
        {"--autoplay", nullptr, "an automated player plays the levels with the on-screen controls",
         [](Options& o, std::string_view) {
             o.autoplay = true;
             return std::string();
         }},
        {"--ads", "FILE", "the stand-in ad SDK's settings: delays, fill rate, fault modes (default content/config/ads.json)",
         [](Options& o, std::string_view v) { return ParseFile(v, o.ads); }},
        {"--autoplay-skip", "N", "with --autoplay: skip level N of the run (1 the first played) with a rewarded video",
         [](Options& o, std::string_view v) { return ParseLevel(v, o.autoplaySkip); }},
        {"--bots", "N", "play every level with N bots, the theme's in turn, instead of the theme's own",
         [](Options& o, std::string_view v) { return ParseBots(v, o.bots); }},
        {"--inputs", "FILE", "play a timed input script or replay a recorded session (JSON Lines, docs/recording.md)",
         [](Options& o, std::string_view v) { return ParseFile(v, o.inputs); }},
        {"--record", "FILE", "record what the player does in the window, for --headless --inputs FILE to replay",
         [](Options& o, std::string_view v) { return ParseFile(v, o.record); }},
        {"--analytics", "FILE", "settings of the stand-in analytics SDK (dependency status, check delay, a failing call)",
         [](Options& o, std::string_view v) { return ParseFile(v, o.analytics); }},
        {"--check-content", nullptr, "check every level and content file (or the FILEs after it) without playing; exit 0 or 3",
         [](Options& o, std::string_view) {
             o.checkContent = true;
             return std::string();
         }},
        {"--play", nullptr, "with --check-content: the automated player plays each level and names the keys and doors it did not reach",
         [](Options& o, std::string_view) {
             o.play = true;
             return std::string();
         }},
        {"--help", nullptr, "show the options and exit",
         [](Options& o, std::string_view) {
             o.help = true;
             return std::string();
         }},
    };
    return table;
}

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    ParsedCommandLine parsed;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        if (arg.starts_with("--"))
            if (const auto equals = arg.find('='); equals != std::string_view::npos) {
                name = arg.substr(0, equals);
                inlineValue = arg.substr(equals + 1);
            }
        const OptionSpec* option = nullptr;
        for (const OptionSpec& s : OptionTable())
            if (name == s.name) option = &s;
        // The files a content check is limited to follow it.
        if (!option && parsed.options.checkContent && !arg.starts_with("-")) {
            parsed.options.checkFiles.emplace_back(arg);
            continue;
        }
        if (!option) {
            parsed.error = arg.starts_with("-") && arg != "-" ? "unknown option '" + engine::Excerpt(name) + "'"
                                                              : "unexpected argument '" + engine::Excerpt(arg) + "'";
            return parsed;
        }
        std::string_view value;
        if (option->argument) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) {
                value = argv[++i];
            } else {
                parsed.error = "option '" + std::string(name) + "' needs a value " + option->argument;
                return parsed;
            }
        } else if (inlineValue) {
            parsed.error = "option '" + std::string(name) + "' takes no value";
            return parsed;
        }
        if (std::string problem = option->apply(parsed.options, value); !problem.empty()) {
            parsed.error = "option '" + std::string(name) + "' " + problem;
            return parsed;
        }
    }
    parsed.error = CheckTogether(parsed.options);
    return parsed;
}

nlohmann::ordered_json RecordedOptions(const Options& o) {
    nlohmann::ordered_json recorded = nlohmann::ordered_json::object();
    if (o.level) recorded["level"] = *o.level;
    if (!o.map.empty()) recorded["map"] = o.map;
    if (o.theme) recorded["theme"] = ThemeIdLowerCaseName(*o.theme);
    if (o.playground) recorded["playground"] = true;
    if (o.autoplay) recorded["autoplay"] = true;
    if (o.bots) recorded["bots"] = *o.bots;
    return recorded;
}

std::string ApplyRecordedOptions(Options& o, const nlohmann::ordered_json& recorded) {
    for (auto it = recorded.begin(); it != recorded.end(); ++it) {
        const std::string& key = it.key();
        if (key == "level") {
            if (!it->is_number_integer() || it->get<int64_t>() < 1 || it->get<int64_t>() > Options::MAX_LEVEL)
                return "\"options\": \"level\" must be a level number from 1 to " + std::to_string(Options::MAX_LEVEL);
            if (!o.level) o.level = it->get<int>();
        } else if (key == "bots") {
            if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > Options::MAX_BOTS)
                return "\"options\": \"bots\" must be a number of bots from 0 to " + std::to_string(Options::MAX_BOTS);
            if (!o.bots) o.bots = it->get<int>();
        } else if (key == "theme") {
            std::optional<ThemeId> theme;
            if (!it->is_string() || !ParseTheme(it->get<std::string>(), theme).empty())
                return "\"options\": \"theme\" must be " + ThemeIdNameChoice(true);
            if (!o.theme) o.theme = theme;
        } else if (key == "map") {
            if (!it->is_string() || it->get<std::string>().empty()) return "\"options\": \"map\" must be a file name";
            if (o.map.empty()) o.map = it->get<std::string>();
        } else if (key == "playground" || key == "autoplay") {
            if (!it->is_boolean()) return "\"options\": \"" + key + "\" must be true or false";
            (key == "playground" ? o.playground : o.autoplay) |= it->get<bool>();
        } else {
            return "\"options\": unknown option \"" + key + "\"";
        }
    }
    return CheckTogether(o);
}

std::string Usage() {
    std::string text = "usage: tagalong [options]\n       tagalong --check-content [FILE...]\n";
    for (const OptionSpec& s : OptionTable()) {
        std::string left = std::string("  ") + s.name + (s.argument ? std::string(" ") + s.argument : "");
        // Pads the left column to 20 characters: "  --seed N" has 10 and gets 10 spaces. The test
        // matters because resize would cut a longer entry short.
        if (left.size() < 20) left.resize(20, ' ');
        text += left + " " + s.meaning + "\n";
    }
    return text;
}

}  // namespace tagalong
