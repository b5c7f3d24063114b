#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/EngineContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Content.h"
#include "game/LevelsSettingsDef.h"
#include "game/RegisterGame.h"

using namespace tagalong;

namespace {

class ScreenArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Content::SetRoot(TAGALONG_CONTENT_DIR);
        RegisterGameComponents();
    }
};

struct Drawn {
    const char* reference;
    int width, height;   // in the sprite's own pixels: the screens scale them by whole numbers
};

}  // namespace

// The screens lay these out at whole-number scales of their pixel size, so a redrawn picture of
// another size would blur or misalign; each must load in the meadow and the night palette.
TEST_F(ScreenArtTest, ScreenPicturesLoadInBothPalettesAtTheSizeTheScreensUse) {
    engine::EngineContext context;
    const std::vector<Drawn> cases = {
        {"art/ui.json#title", 122, 56},          {"art/ui.json#finish_banner", 96, 24},
        {"art/ui.json#key_counter", 40, 16},     {"art/ui.json#button_sun", 24, 24},
        {"art/ui.json#button_moon", 24, 24},     {"art/ui.json#button_online", 24, 24},
        {"art/ui.json#button_back_pressed", 24, 24}, {"art/ui.json#prelevel_star", 24, 24},
        {"art/backdrops.json#backdrop_meadow", 336, 135}, {"art/backdrops.json#backdrop_city", 336, 135}};
    for (const Drawn& d : cases) {
        for (const std::string& palette : {std::string(), std::string(":first")}) {
            const std::string reference = d.reference + palette;
            SCOPED_TRACE(reference);
            const engine::Sprite& sprite = engine::SpriteLibrary::Get(context, reference);
            EXPECT_EQ(sprite.rect.w, d.width);
            EXPECT_EQ(sprite.rect.h, d.height);
        }
    }
}

// A backdrop is drawn at the screen's height; it must be at least as wide as a 20:9 phone then.
TEST_F(ScreenArtTest, BackdropsCoverTheWidestPhoneWhenDrawnAtTheScreensHeight) {
    engine::EngineContext context;
    for (const char* reference : {"art/backdrops.json#backdrop_meadow", "art/backdrops.json#backdrop_city"}) {
        const engine::Sprite& sprite = engine::SpriteLibrary::Get(context, reference);
        EXPECT_GE(sprite.rect.w * 9, sprite.rect.h * 20) << reference;
    }
}

// The game screen picks one of these at random; a reference that does not resolve would only show
// once that icon came up.
TEST_F(ScreenArtTest, EveryPreLevelIconOfTheCatalogueLoadsInBothPalettes) {
    engine::EngineContext context;
    const auto& settings = context.Assets().Load<LevelsSettingsDef>("settings/LevelsSettingsDef.json");
    ASSERT_GE(settings.PreLevelSpriteIcon.size(), 2u) << "the last icon is never chosen";
    for (const std::string& icon : settings.PreLevelSpriteIcon) {
        SCOPED_TRACE(icon);
        const engine::Sprite& meadow = engine::SpriteLibrary::Get(context, icon);
        const engine::Sprite& night = engine::SpriteLibrary::Get(context, icon + ":first");
        EXPECT_EQ(meadow.rect.w, night.rect.w);
        EXPECT_EQ(meadow.rect.h, night.rect.h);
        EXPECT_NE(&meadow, &night);
    }
}
