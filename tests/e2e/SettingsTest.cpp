// Settings chosen on the settings screen are written at once and kept for the next run; a bad
// saved setting is replaced by its default with a warning, and nothing else is lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace {

// A headless run from the menu that opens the settings at 2.6 s, taps `taps` and takes a picture.
ProgramRun SettingsRun(const TempFolder& folder, const std::vector<std::string>& taps, const std::string& picture) {
    std::string script = R"({"t":2.6,"tap":"SettingsButton"})" "\n";
    double t = 2.8;
    for (const std::string& tap : taps) {
        script += R"({"t":)" + std::to_string(t) + R"(,"tap":")" + tap + "\"}\n";
        t += 0.2;
    }
    const auto inputs = folder.Write("inputs-" + picture + ".jsonl", script);
    return Tagalong({"--headless", "--seconds", std::to_string(t + 0.2), "--prefs", (folder / "prefs.json").string(),
                     "--content", TAGALONG_CONTENT_DIR, "--inputs", inputs.string(), "--width", "640", "--height", "360",
                     "--screenshot", (folder / picture).string(), "--at", std::to_string(t + 0.1), "--trace", "-"});
}

}  // namespace

TEST(SettingsRun, ChoicesAreWrittenAtOnceAndTheNextRunShowsThem) {
    TempFolder folder;
    folder.Write("prefs.json", R"({"Language":"en","PlayedLevelCount":3})");
    const ProgramRun changed = SettingsRun(folder, {"LanguageRow", "GhostRow", "ControlSizeRow", "FullScreenRow"}, "changed.png");
    ASSERT_EQ(changed.status, 0) << changed.err;
    const nlohmann::json saved = nlohmann::json::parse(ReadText(folder / "prefs.json"));
    EXPECT_EQ(saved["Language"], "zh");
    EXPECT_EQ(saved["Ghost"], 0);
    EXPECT_EQ(saved["ControlSize"], 2);
    EXPECT_EQ(saved["FullScreen"], 1);
    EXPECT_EQ(saved["PlayedLevelCount"], 3);
    for (const char* key : {"Language", "Ghost", "ControlSize", "FullScreen"})
        EXPECT_NE(changed.out.find(std::string(R"("kind":"prefs","key":")") + key + "\""), std::string::npos) << key;
    // As many taps, so that the picture is taken at the same moment: full screen off and on again
    // leaves it as it was and the highlight where the first run left it.
    const ProgramRun again = SettingsRun(folder, {"SettingsTitle", "SettingsTitle", "FullScreenRow", "FullScreenRow"}, "again.png");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(ReadText(folder / "again.png") == ReadText(folder / "changed.png"));
}

TEST(SettingsRun, ABadSavedSettingIsReplacedByItsDefaultWithAWarning) {
    struct Case {
        std::string saved;
        std::string key;
        nlohmann::json replacedBy;
        std::string says;
    };
    for (const Case& c : std::vector<Case>{{R"("KeyJump":"Hyperspace")", "KeyJump", "Space", "not the name of a key"},
                                           {R"("KeyLeft":7)", "KeyLeft", "Left", "not the name of a key"},
                                           {R"("KeyLeft":"Space")", "KeyJump", "Space", "one key to two actions"},
                                           {R"("ControlSize":9)", "ControlSize", 1, "not 0 (small)"},
                                           {R"("MusicVolume":400)", "MusicVolume", 70, "not a volume"}}) {
        SCOPED_TRACE(c.saved);
        TempFolder folder;
        folder.Write("prefs.json", "{" + c.saved + R"(,"PlayedLevelCount":5,"Language":"en"})");
        const ProgramRun run = SettingsRun(folder, {}, "shot.png");
        ASSERT_EQ(run.status, 0) << run.err;
        const auto warnings = LoggedWarnings(run.out);
        ASSERT_EQ(warnings.size(), 1u) << run.out;
        EXPECT_NE(warnings[0].find(c.says), std::string::npos) << warnings[0];
        const nlohmann::json saved = nlohmann::json::parse(ReadText(folder / "prefs.json"));
        EXPECT_EQ(saved[c.key], c.replacedBy);
        EXPECT_EQ(saved["PlayedLevelCount"], 5);
    }
}
