// The game draws with the font it ships: installed fonts change no picture, and a --font that
// cannot serve is refused before anything is played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

constexpr const char* DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A headless run of level 1 with a screenshot of its title, under `shellPrefix` ("env X=Y").
ProgramRun TitleShot(const std::string& shellPrefix, const std::filesystem::path& shot,
                    const std::vector<std::string>& extra = {}) {
    TempFolder prefs;
    std::vector<std::string> args{"--headless", "--seconds", "0.6", "--level", "1", "--prefs", (prefs / "prefs.json").string(),
                                  "--content", TAGALONG_CONTENT_DIR, "--width", "640", "--height", "360",
                                  "--screenshot", shot.string(), "--at", "0.5"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunShell(shellPrefix, TAGALONG_BINARY, args);
}

}  // namespace

TEST(FontOption, AFontThatCannotServeIsAUsageError) {
    TempFolder folder;
    const auto text = folder.Write("notes.ttf", "not a font");
    const auto empty = folder.Write("empty.otf", "");
    struct Case {
        std::string font;
        std::string says;
    };
    for (const Case& c : std::vector<Case>{{(folder / "missing.ttf").string(), "cannot be read"},
                                           {folder.Path().string(), "cannot be read"},
                                           {text.string(), "is not a font"},
                                           {empty.string(), "is not a font"}}) {
        SCOPED_TRACE(c.font);
        const ProgramRun run = Tagalong({"--headless", "--seconds", "0.1", "--content", TAGALONG_CONTENT_DIR, "--font", c.font});
        EXPECT_EQ(run.status, 2);
        const auto lines = Lines(run.err);
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_NE(lines[0].find("option '--font' names '" + c.font + "', which " + c.says), std::string::npos) << lines[0];
    }
}

TEST(FontOption, AReadableFontFileIsUsed) {
    TempFolder folder;
    const ProgramRun shipped = TitleShot("", folder / "shipped.png");
    const ProgramRun named = TitleShot("", folder / "named.png", {"--font", DEJAVU});
    ASSERT_EQ(shipped.status, 0) << shipped.err;
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_NE(ReadText(folder / "shipped.png"), ReadText(folder / "named.png"));
}

TEST(FontOption, NoInstalledFontsDrawTheSamePictures) {
    TempFolder folder;
    const auto config = folder.Write("empty.conf",
                                     "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig></fontconfig>");
    const ProgramRun normal = TitleShot("", folder / "normal.png");
    const ProgramRun bare = TitleShot("env FONTCONFIG_FILE='" + config.string() + "'", folder / "bare.png");
    ASSERT_EQ(normal.status, 0) << normal.err;
    ASSERT_EQ(bare.status, 0) << bare.err;
    EXPECT_EQ(bare.err, "");
    const std::string picture = ReadText(folder / "normal.png");
    EXPECT_GT(picture.size(), 1000u);
    EXPECT_EQ(ReadText(folder / "bare.png"), picture);
}
