#pragma once
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {

class EngineContext;

// Sprites by reference: "file#sprite", "file#sprite:palette" (pixel art, see docs/pixel-art.md) or
// "file.png" (a whole PNG image), files relative to the content folder. Loaded once per context:
// pixel art as its assets, PNG images in the context's cache.
class SpriteLibrary {
public:
    // Throws ContentError naming the file and the sprite when the reference does not resolve.
    static const Sprite& Get(EngineContext& context, std::string_view reference);
    static constexpr float PNG_PIXELS_PER_UNIT = 16;
    // The widest and tallest a PNG sprite sheet may be: the texture size every phone can hold.
    static constexpr int MAX_IMAGE_SIDE = 4096;
};

}  // namespace engine
