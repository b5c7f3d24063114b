// The interface speaks the language of --lang, else the saved one, else the system's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

// A picture of level 1's title in a headless run under `environment` ("LANG=zh_CN.UTF-8"), with
// the preference file holding `prefs`.
struct TitleRun {
    ProgramRun run;
    std::string picture;
};
TitleRun Title(const std::string& environment, const std::string& prefs, const std::vector<std::string>& extra = {}) {
    TempFolder folder;
    const auto prefsFile = folder.Write("prefs.json", prefs);
    std::vector<std::string> args{"--headless", "--seconds", "0.6", "--level", "1", "--prefs", prefsFile.string(),
                                  "--content", TAGALONG_CONTENT_DIR, "--width", "640", "--height", "360",
                                  "--screenshot", (folder / "title.png").string(), "--at", "0.5", "--trace", "-"};
    args.insert(args.end(), extra.begin(), extra.end());
    // The locale variables of the test's own environment are cleared, so that only `environment` speaks.
    TitleRun title{RunShell("env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG " + environment, TAGALONG_BINARY, args), ""};
    title.picture = ReadText(folder / "title.png");
    return title;
}

}  // namespace

TEST(Language, EachLanguageDrawsItsOwnTitleAndTheSystemsLanguageChoosesTheFirst) {
    const TitleRun english = Title("", "{}", {"--lang", "en"});
    const TitleRun chinese = Title("", "{}", {"--lang", "zh"});
    ASSERT_EQ(english.run.status, 0) << english.run.err;
    ASSERT_EQ(chinese.run.status, 0) << chinese.run.err;
    ASSERT_GT(english.picture.size(), 1000u);
    EXPECT_NE(english.picture, chinese.picture);
    struct Case {
        std::string environment, prefs;
        const TitleRun& expected;
        const char* why;
    };
    for (const Case& c : std::vector<Case>{{"LANG=zh_CN.UTF-8", "{}", chinese, "the system prefers Chinese"},
                                           {"LANGUAGE=fr:zh LANG=fr_FR.UTF-8", "{}", chinese, "the first the game has"},
                                           {"LANG=de_DE.UTF-8", "{}", english, "no table for the system's language"},
                                           {"", "{}", english, "the system says nothing"},
                                           {"LANG=en_GB.UTF-8", R"({"Language":"zh"})", chinese, "the saved choice wins"},
                                           {"LANG=zh_CN.UTF-8", R"({"Language":"en"})", english, "the saved choice wins"}}) {
        SCOPED_TRACE(c.why);
        const TitleRun run = Title(c.environment, c.prefs);
        ASSERT_EQ(run.run.status, 0) << run.run.err;
        EXPECT_EQ(run.picture, c.expected.picture);
        EXPECT_EQ(LoggedWarnings(run.run.out), std::vector<std::string>{});
    }
    // --lang is for the run alone: it wins over the saved choice and leaves it as it was.
    const TitleRun once = Title("LANG=zh_CN.UTF-8", R"({"Language":"zh"})", {"--lang", "en"});
    EXPECT_EQ(once.picture, english.picture);
    EXPECT_EQ(once.run.out.find("\"key\":\"Language\""), std::string::npos);
}

TEST(Language, AnUnknownSavedLanguageSaysSoOnceAndPlaysInEnglish) {
    const TitleRun english = Title("", R"({"PlayedLevelCount":4})", {"--lang", "en"});
    for (const std::string saved : {R"("fr")", "7"}) {
        SCOPED_TRACE(saved);
        const TitleRun run = Title("LANG=zh_CN.UTF-8", R"({"Language":)" + saved + R"(,"PlayedLevelCount":4})");
        ASSERT_EQ(run.run.status, 0) << run.run.err;
        const auto warnings = LoggedWarnings(run.run.out);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("Saved 'Language' is"), std::string::npos) << warnings[0];
        EXPECT_EQ(run.picture, english.picture);   // "Level 1-5": English, and the count kept
    }
}

TEST(Language, AnUnknownLangIsAUsageError) {
    const ProgramRun run = Tagalong({"--headless", "--lang", "fr"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(Lines(run.err), std::vector<std::string>{"tagalong: option '--lang' expects en or zh, not 'fr'"});
}
