#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/log/Log.h"
#include "engine/render/Font.h"
#include "engine/render/InstalledFonts.h"
#include "engine/render/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Content.h"
#include "engine/scene/EngineContext.h"

using namespace engine;
using rendertest::CountPixels;

namespace {
constexpr const char* DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";   // Latin only

// Log lines of one level written while it lives.
struct LogCapture {
    // The listener keeps a pointer to this object, so a capture must stay where it was built; a
    // copy would fill the original's lines and remove the same listener twice.
    explicit LogCapture(LogLevel level) {
        id = Log::AddListener([this, level](LogLevel l, std::string_view m) {
            // Copies the text into a string of its own, since the view need not outlive the log
            // call.
            if (l == level) lines.emplace_back(m);
        });
    }
    ~LogCapture() { Log::RemoveListener(id); }
    int id;
    std::vector<std::string> lines;
};

// Points fontconfig at a configuration without any font directory while it lives.
struct NoInstalledFonts {
    NoInstalledFonts() {
        config = std::filesystem::temp_directory_path() / ("tagalong-nofonts-" + std::to_string(::getpid()) + ".conf");
        std::ofstream(config) << "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig></fontconfig>";
        if (const char* old = std::getenv("FONTCONFIG_FILE")) previous = old;
        setenv("FONTCONFIG_FILE", config.c_str(), 1);
    }
    ~NoInstalledFonts() {
        if (previous.empty()) unsetenv("FONTCONFIG_FILE");
        else setenv("FONTCONFIG_FILE", previous.c_str(), 1);
        std::filesystem::remove(config);
    }
    std::filesystem::path config;
    std::string previous;
};

// A content folder while it lives: the game's own, or an empty one without the shipped font; and
// a context that has chosen no font yet.
struct ContentFolder {
    explicit ContentFolder(std::filesystem::path root = TAGALONG_CONTENT_DIR) : previous(Content::Root()) {
        Content::SetRoot(std::move(root));
    }
    ~ContentFolder() { Content::SetRoot(previous); }
    std::filesystem::path previous;
    EngineContext context;
};

const std::string SHIPPED = (std::filesystem::path(TAGALONG_CONTENT_DIR) / Font::SHIPPED).string();
}  // namespace

TEST(Font, DefaultFontIsTheShippedOneAndCoversTheGamesChineseTitle) {
    ContentFolder content;
    const Font* font = Font::Default(content.context);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Path(), SHIPPED);
    EXPECT_TRUE(font->Covers("关卡 1-"));
    // Coverage checked glyph by glyph, since a missing glyph still draws (as a box).
    auto* face = static_cast<TTF_Font*>(font->NativeFace(24));
    ASSERT_NE(face, nullptr);
    for (char32_t c : {U'关', U'卡', U'1', U'-'}) EXPECT_TRUE(TTF_GlyphIsProvided32(face, c)) << static_cast<int>(c);
}

TEST(Font, CoverageSeesMissingGlyphs) {
    Font latin(DEJAVU);
    ASSERT_TRUE(latin.Usable());
    EXPECT_TRUE(latin.Covers("Level 1-"));
    // The font has the digit, the space and the dash, so this also shows that one missing glyph is
    // enough for a false result.
    EXPECT_FALSE(latin.Covers("关卡 1-"));
}

TEST(Font, NamedFontFileIsUsedWhenItWorks) {
    ContentFolder content;
    Font::SetDefaultFile(content.context, DEJAVU);
    LogCapture warnings(LogLevel::Warning);
    ASSERT_NE(Font::Default(content.context), nullptr);
    EXPECT_EQ(Font::Default(content.context)->Path(), DEJAVU);
    ASSERT_EQ(warnings.lines.size(), 1u);   // it lacks the Chinese glyphs, and says so
    EXPECT_NE(warnings.lines[0].find("lacks glyphs"), std::string::npos);
}

TEST(Font, UnusableNamedFontFallsBackToTheShippedOne) {
    ContentFolder content;
    Font::SetDefaultFile(content.context, "/no/such/font.ttf");
    LogCapture warnings(LogLevel::Warning);
    const Font* font = Font::Default(content.context);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Path(), SHIPPED);
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("/no/such/font.ttf"), std::string::npos);
}

TEST(Font, WithoutTheShippedFontAnInstalledOneIsFoundWhereFontconfigIs) {
    if (!installed_fonts::Available()) GTEST_SKIP() << "built without fontconfig";
    ContentFolder content(std::filesystem::temp_directory_path());
    LogCapture warnings(LogLevel::Warning);
    const Font* font = Font::Default(content.context);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->Covers(Font::GAME_TEXT));
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find(Font::SHIPPED), std::string::npos);
}

TEST(Font, WithoutAnyUsableFontOneLineSaysSoAndTextDrawsNothing) {
    NoInstalledFonts none;
    ContentFolder content(std::filesystem::temp_directory_path());
    LogCapture errors(LogLevel::Error);
    EXPECT_EQ(Font::Default(content.context), nullptr);
    EXPECT_EQ(Font::Default(content.context), nullptr);   // asked again: no second line
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("No usable font"), std::string::npos);

    OffscreenDisplay display({64, 36});
    TextCache cache;
    display.GetRenderer().Clear(Color::Black());
    display.GetRenderer().DrawText(cache, Font::Default(content.context), 20, "关卡 1-", {0, 0}, Color::White());
    display.GetRenderer().FillRect({0, 30, 64, 6}, Color::White());   // everything else still draws
    display.Present();
    EXPECT_EQ(CountPixels(display, {0, 0, 64, 30}, Color::Black()), 64 * 30);
    EXPECT_EQ(CountPixels(display, {0, 30, 64, 6}, Color::White()), 64 * 6);
}

TEST(Font, AFileThatIsNotAReadableFontIsRefusedAndChangesNothing) {
    ContentFolder content;
    const auto folder = std::filesystem::temp_directory_path() / ("tagalong-fonts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "notes.ttf") << "not a font at all";
    std::ofstream(folder / "empty.otf");
    struct Case {
        std::string given;
        std::string says;
    };
    for (const Case& c : std::vector<Case>{{(folder / "missing.ttf").string(), "cannot be read"},
                                           {folder.string(), "cannot be read"},
                                           {(folder / "notes.ttf").string(), "is not a font"},
                                           {(folder / "empty.otf").string(), "is not a font"},
                                           {"No Such Font Family Anywhere", "cannot be read"}}) {
        const std::string problem = Font::UseFileOrFamily(content.context, c.given);
        EXPECT_NE(problem.find(c.says), std::string::npos) << c.given << ": " << problem;
        ASSERT_NE(Font::Default(content.context), nullptr);
        EXPECT_EQ(Font::Default(content.context)->Path(), SHIPPED) << c.given;
    }
    EXPECT_EQ(Font::UseFileOrFamily(content.context, DEJAVU), "");
    EXPECT_EQ(Font::Default(content.context)->Path(), DEJAVU);
    std::filesystem::remove_all(folder);
}

TEST(Font, AnInstalledFamilyIsFoundByNameWhereFontconfigIs) {
    if (!installed_fonts::Available()) GTEST_SKIP() << "built without fontconfig";
    ContentFolder content;
    EXPECT_EQ(Font::UseFileOrFamily(content.context, "DejaVu Sans"), "");
    ASSERT_NE(Font::Default(content.context), nullptr);
    EXPECT_TRUE(Font::Default(content.context)->Covers("Level 1-"));
    EXPECT_NE(Font::Default(content.context)->Path(), SHIPPED);
}

TEST(Font, ATextTheFontLacksIsDrawnWithAnInstalledFontThatHasIt) {
    Font latin(DEJAVU);
    EXPECT_EQ(Font::Covering(&latin, "Level 1-"), &latin);
    const Font* chinese = Font::Covering(&latin, "关卡 1-");
    ASSERT_NE(chinese, nullptr);
    if (installed_fonts::Available()) {
        EXPECT_NE(chinese, &latin);
        EXPECT_TRUE(chinese->Covers("关卡"));
    } else {
        EXPECT_EQ(chinese, &latin);
    }
    EXPECT_EQ(Font::Covering(nullptr, "关卡"), nullptr);
}

TEST(TextCache, DrawsTheTextInItsColour) {
    ContentFolder content;
    const Font* font = Font::Default(content.context);
    ASSERT_NE(font, nullptr);
    OffscreenDisplay display({200, 60});
    TextCache cache;
    Renderer& r = display.GetRenderer();
    r.Clear(Color::Black());
    r.DrawText(cache, font, 32, "关卡 1-", {10, 10}, Color{255, 0, 0, 255});
    display.Present();
    const SizeI size = cache.Size();
    EXPECT_EQ(size, font->Measure(32, "关卡 1-"));
    EXPECT_GT(size.w, 60);
    const int red = CountPixels(display, {10, 10, size.w, size.h}, Color{255, 0, 0, 255});
    EXPECT_GT(red, 100);   // solid strokes of the glyphs
    int outside = 0;   // text drawn beyond its measured box
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (!RectF{10, 10, float(size.w), float(size.h)}.Contains({x + 0.5f, y + 0.5f}) &&
                display.PixelAt(x, y) != Color::Black())
                ++outside;
    EXPECT_EQ(outside, 0);
}

TEST(TextCache, RendersAgainOnlyWhenFontSizeOrTextChange) {
    ContentFolder content;
    const Font* font = Font::Default(content.context);
    ASSERT_NE(font, nullptr);
    Font latin(DEJAVU);
    TextCache cache;
    const Texture* first = cache.Render(font, 20, "关卡 1-1");
    ASSERT_NE(first, nullptr);
    const uint32_t version = first->Version();
    EXPECT_EQ(cache.Render(font, 20, "关卡 1-1")->Version(), version);
    struct Change {
        const Font* font;
        int size;
        const char* text;
    };
    uint32_t last = version;
    for (const Change& c : {Change{font, 20, "关卡 1-2"}, Change{font, 24, "关卡 1-2"}, Change{&latin, 24, "关卡 1-2"}}) {
        const Texture* t = cache.Render(c.font, c.size, c.text);
        ASSERT_NE(t, nullptr);
        EXPECT_NE(t->Version(), last);
        last = t->Version();
    }
    EXPECT_EQ(cache.Render(font, 20, ""), nullptr);
    EXPECT_EQ(cache.Render(nullptr, 20, "x"), nullptr);
}
