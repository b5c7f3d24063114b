/*
 * Walks the art folder of the shipped content, loads each .json file as pixel art and looks up
 * each pairing of sprite and palette.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/PixelArt.h"
#include "engine/render/RegisterRender.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Content.h"

using namespace engine;

// Every sprite file the game ships loads, in every palette, with the same drawing in each.
TEST(ContentArt, EveryShippedSpriteLoadsInEveryPalette) {
    // The content root is shared state, so it is remembered here and put back at the end.
    const std::filesystem::path previous = Content::Root();
    Content::SetRoot(TAGALONG_CONTENT_DIR);
    RegisterRenderComponents();
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Content::Resolve("art"))) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        const std::string file = "art/" + entry.path().filename().string();
        SCOPED_TRACE(file);
        const PixelArt& art = AssetLibrary::Load<PixelArt>(file);
        EXPECT_FALSE(art.SpriteNames().empty());
        for (const std::string& palette : art.PaletteNames())
            for (const std::string& name : art.SpriteNames()) {
                const Sprite& sprite = SpriteLibrary::Get(file + "#" + name + ":" + palette);
                // A reference without a palette gives the default one, so equal rectangles mean a
                // palette swap keeps the layout.
                EXPECT_EQ(sprite.rect, SpriteLibrary::Get(file + "#" + name).rect) << name;
                EXPECT_LE(sprite.rect.x + sprite.rect.w, sprite.texture->Width());
                EXPECT_FLOAT_EQ(sprite.pixelsPerUnit, 16);
            }
    }
    // Without this, an empty art folder would pass with nothing checked.
    EXPECT_GT(files, 0);
    // Emptied before the root changes back, so nothing loaded from this folder stays cached under
    // the other root.
    AssetLibrary::Clear();
    Content::SetRoot(previous);
}
