#pragma once
#include <string>

#include "engine/math/Vec.h"
#include "engine/render/Rect.h"
#include "engine/scene/Fields.h"

namespace engine {

class Texture;
class PixelArt;

// A picture cut from a texture: which pixels, where its anchor is and how big it is in the world.
// Sprites live as long as the asset they come from (for the whole process); compare them by address.
struct Sprite {
    const Texture* texture = nullptr;
    RectI rect;                        // the sprite's pixels in the texture
    Vec2 pivot{0.5f, 0.5f};            // fractions of the width from the left and the height from the bottom
    float pixelsPerUnit = 16;          // one world unit (one tile) is this many pixels
    bool opaque = false;               // every pixel fully opaque: may be drawn without blending
    std::string reference;             // "file#sprite" or "file#sprite:palette", for messages
    const PixelArt* sheet = nullptr;   // the pixel-art file it comes from, for palette swaps
    int indexInSheet = -1;

    Vec2 WorldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};

// A sprite field: "file#sprite", "file#sprite:palette" (pixel art) or "file.png" (a whole image);
// null means none. Errors name the file and the sprite.
template <>
struct FieldCodec<const Sprite*> {
    static void Read(Fields& f, const nlohmann::json& v, const Sprite*& out, std::string_view name);
};

}  // namespace engine
