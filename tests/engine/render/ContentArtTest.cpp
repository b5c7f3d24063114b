#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/scene/EngineContext.h"
#include "engine/render/AnimatorDef.h"
#include "engine/render/PixelArt.h"
#include "engine/render/RegisterRender.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Content.h"

using namespace engine;

// Every sprite file the game ships loads, in every palette, with the same drawing in each.
TEST(ContentArt, EveryShippedSpriteLoadsInEveryPalette) {
    engine::EngineContext context;
    const std::filesystem::path previous = Content::Root();
    Content::SetRoot(TAGALONG_CONTENT_DIR);
    RegisterRenderComponents();
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Content::Resolve("art"))) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        const std::string file = "art/" + entry.path().filename().string();
        SCOPED_TRACE(file);
        const PixelArt& art = context.Assets().Load<PixelArt>(file);
        EXPECT_FALSE(art.SpriteNames().empty());
        for (const std::string& palette : art.PaletteNames())
            for (const std::string& name : art.SpriteNames()) {
                const Sprite& sprite = SpriteLibrary::Get(context, file + "#" + name + ":" + palette);
                EXPECT_EQ(sprite.rect, SpriteLibrary::Get(context, file + "#" + name).rect) << name;
                EXPECT_LE(sprite.rect.x + sprite.rect.w, sprite.texture->Width());
                EXPECT_FLOAT_EQ(sprite.pixelsPerUnit, 16);
            }
    }
    EXPECT_GT(files, 0);
    Content::SetRoot(previous);
}

// The characters' animators load and answer the three state triggers.
TEST(ContentArt, CharacterAnimatorsAnswerTheStateTriggers) {
    engine::EngineContext context;
    const std::filesystem::path previous = Content::Root();
    Content::SetRoot(TAGALONG_CONTENT_DIR);
    RegisterRenderComponents();
    for (const char* who : {"player", "bot1", "bot2", "bot3"}) {
        SCOPED_TRACE(who);
        const AnimatorDef& def = context.Assets().Load<AnimatorDef>(std::string("animators/") + who + ".json");
        for (const char* trigger : {"IdleEvent", "RunEvent", "JumpEvent"})
            EXPECT_TRUE(std::any_of(def.transitions.begin(), def.transitions.end(),
                                    [&](const AnimatorDef::Transition& t) { return t.trigger == trigger; }))
                << trigger;
    }
    Content::SetRoot(previous);
}
