#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/scene/EngineContext.h"
#include "engine/render/PixelArt.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ObjectTemplate.h"

using namespace engine;

namespace {
// Palettes in the file's order: "zeta" comes first although it sorts last.
const char* ART = R"({"type": "PixelArt", "pixelsPerUnit": 8,
    "palettes": {"zeta": {".": null, "k": "#102030", "a": "#ff000080"},
                 "alpha": {".": "transparent", "k": "#405060", "a": "#00ff00"}},
    "sprites": {"hero": {"pivot": [0.5, 0], "rows": [".k.", "kak"]}, "tile": {"rows": ["kk", "kk"]}}})";

std::string LoadError(const std::string& file, const std::string& text, const std::string& reference) {
    rendertest::TempContent content;
    content.Write(file, text);
    EngineContext context;
    try {
        SpriteLibrary::Get(context, reference);
    } catch (const ContentError& e) {
        return e.what();
    }
    return "(loaded)";
}
}  // namespace

TEST(PixelArt, LoadsPixelsPivotAndSize) {
    engine::EngineContext context;
    rendertest::TempContent content;
    content.Write("art/hero.json", ART);
    const Sprite& hero = SpriteLibrary::Get(context, "art/hero.json#hero");
    ASSERT_NE(hero.texture, nullptr);
    EXPECT_EQ(hero.rect.w, 3);
    EXPECT_EQ(hero.rect.h, 2);
    EXPECT_EQ(hero.pivot, Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(hero.WorldSize().x, 3.f / 8);
    EXPECT_FALSE(hero.opaque);
    const Texture& t = *hero.texture;
    EXPECT_EQ(t.At(hero.rect.x, hero.rect.y), Color::Clear());
    EXPECT_EQ(t.At(hero.rect.x + 1, hero.rect.y), (Color{0x10, 0x20, 0x30, 255}));
    EXPECT_EQ(t.At(hero.rect.x + 1, hero.rect.y + 1), (Color{255, 0, 0, 0x80}));
    EXPECT_TRUE(SpriteLibrary::Get(context, "art/hero.json#tile").opaque);
}

TEST(PixelArt, FirstPaletteOfTheFileIsTheDefault) {
    engine::EngineContext context;
    rendertest::TempContent content;
    content.Write("art/hero.json", ART);
    const Sprite& plain = SpriteLibrary::Get(context, "art/hero.json#tile");
    const Sprite& zeta = SpriteLibrary::Get(context, "art/hero.json#tile:zeta");
    const Sprite& alpha = SpriteLibrary::Get(context, "art/hero.json#tile:alpha");
    EXPECT_EQ(&plain, &zeta);
    EXPECT_EQ(plain.texture->At(plain.rect.x, plain.rect.y), (Color{0x10, 0x20, 0x30, 255}));
    EXPECT_EQ(alpha.texture->At(alpha.rect.x, alpha.rect.y), (Color{0x40, 0x50, 0x60, 255}));
    EXPECT_EQ(alpha.rect, plain.rect);   // the same layout, another texture
    EXPECT_NE(alpha.texture, plain.texture);
    EXPECT_EQ(plain.sheet->InPalette(plain, "alpha"), &alpha);
}

TEST(PixelArt, LoadingErrorsNameTheFileAndTheSprite) {
    struct Case {
        const char* what;
        std::string text;
        std::string reference;
        std::string message;
    };
    // Stops right after the "sprites" key; each case appends the value and the closing brace.
    const std::string head = R"({"type": "PixelArt", "palettes": {"day": {"k": "#000000", ".": null}}, "sprites": )";
    const Case cases[] = {
        {"ragged rows", head + R"({"hero": {"rows": ["kk", "k"]}}})", "art/bad.json#hero",
         "art/bad.json: field 'sprites': sprite 'hero': row 2 has 1 pixels, expected 2"},
        {"key not in a palette", head + R"({"hero": {"rows": ["kq"]}}})", "art/bad.json#hero",
         "art/bad.json: field 'sprites': sprite 'hero': pixel 'q' in row 1 is not in palette 'day'"},
        {"no rows", head + R"({"hero": {"pivot": [0, 0]}}})", "art/bad.json#hero",
         "art/bad.json: field 'sprites': sprite 'hero': has no rows"},
        {"unknown sprite", head + R"({"hero": {"rows": ["k"]}}})", "art/bad.json#villain",
         "art/bad.json: no sprite 'villain'"},
        {"unknown palette", head + R"({"hero": {"rows": ["k"]}}})", "art/bad.json#hero:night",
         "art/bad.json: no palette 'night' for sprite 'hero'"},
        {"bad colour", R"({"type": "PixelArt", "palettes": {"day": {"k": "black"}}, "sprites": {}})",
         "art/bad.json#hero", "art/bad.json: field 'palettes': palette 'day': key 'k': expected \"#rrggbb\", \"#rrggbbaa\", null or \"transparent\""},
        {"missing file", "", "art/none.json#hero", "art/none.json: cannot be read from"},
        {"reference without a sprite", head + "{}}", "art/bad.json", "sprite reference 'art/bad.json': expected"},
    };
    // The missing-file case still writes art/bad.json, but its reference names art/none.json.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = LoadError("art/bad.json", c.text, c.reference);
        // rfind with position 0 tests for a prefix. Some messages go on with text that varies,
        // such as the folder a file could not be read from, so only the start is fixed.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

TEST(PixelArt, SpriteFieldErrorNamesTheTemplateFieldAndTheSprite) {
    engine::EngineContext context;
    rendertest::TempContent content;
    content.Write("art/hero.json", ART);
    RegisterRenderComponents();
    try {
        ObjectTemplate t(nlohmann::json::parse(
                             R"({"name": "Hero", "components": [{"type": "SpriteRenderer", "sprite": "art/hero.json#hera"}]})"),
                         "templates/hero.json", context);
        FAIL() << "a missing sprite was accepted";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "templates/hero.json: object 'Hero': field 'sprite': art/hero.json: no sprite 'hera'");
    }
}

TEST(PixelArt, SpriteFieldSetsTheRenderersSprite) {
    engine::EngineContext context;
    rendertest::TempContent content;
    content.Write("art/hero.json", ART);
    RegisterRenderComponents();
    ObjectTemplate t(nlohmann::json::parse(R"({"name": "Hero", "components": [{"type": "SpriteRenderer",
        "sprite": "art/hero.json#hero:alpha", "flipX": true, "color": "#ffffff80", "sortingOrder": 2}]})"),
                     "templates/hero.json", context);
    auto* r = t.Root().GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sprite, &SpriteLibrary::Get(context, "art/hero.json#hero:alpha"));
    EXPECT_TRUE(r->flipX);
    EXPECT_EQ(r->color, (Color{255, 255, 255, 0x80}));
    EXPECT_EQ(r->sortingOrder, 2);
}
