// The start theme chosen on the command line reaches the theme manager of the game's own boot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace {

// The identifiers the theme manager was asked to switch to, in order.
std::vector<int> SwitchesAskedFor(const std::string& trace) {
    std::vector<int> ids;
    // Each line must be valid JSON, as parse() throws on anything else and the test then fails.
    for (const auto& line : Lines(trace))
        if (auto entry = nlohmann::json::parse(line); entry["kind"] == "event" && entry["channel"] == "SwitchThemeEvent")
            ids.push_back(entry["payload"]["value"].get<int>());
    return ids;
}

}  // namespace

TEST(ThemeOption, ChoosesTheStartThemeOfTheBootedGame) {
    TempFolder folder;
    struct Case {
        std::vector<std::string> option;
        int theme;
    };
    // No option expects theme 0, and the value may follow as a separate word or after an equals
    // sign. All cases share one preference file, and default comes after first, so a 1 left over
    // from the run before would show.
    const Case cases[] = {{{}, 0}, {{"--theme", "first"}, 1}, {{"--theme=default"}, 0}};
    for (const Case& c : cases) {
        std::vector<std::string> args{"--headless", "--seconds", "0.2", "--trace", "-",
                                      "--prefs", (folder / "prefs.json").string(), "--content", TAGALONG_CONTENT_DIR};
        args.insert(args.end(), c.option.begin(), c.option.end());
        SCOPED_TRACE(c.option.empty() ? "authored" : c.option.back());
        const ProgramRun run = Tagalong(args);
        ASSERT_EQ(run.status, 0) << run.err;
        // The whole list is compared: a missing switch or a second one fails as surely as a wrong
        // identifier.
        EXPECT_EQ(SwitchesAskedFor(run.out), std::vector<int>{c.theme});
    }
}

TEST(ThemeOption, AnUnknownThemeExitsWithStatus2AndOneLine) {
    // No content or preference path is given, since the option alone must end the run.
    const ProgramRun run = Tagalong({"--headless", "--theme", "night"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(Lines(run.err), std::vector<std::string>{"tagalong: option '--theme' expects default or first, not 'night'"});
    EXPECT_EQ(run.out, "");
}
