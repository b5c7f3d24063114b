#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Asset.h"

namespace engine {

// A pixel-art file (asset type "PixelArt", see docs/pixel-art.md): sprites drawn as rows of palette
// keys, and palettes that colour them. Every palette gets its own atlas texture with the same layout,
// so a palette swap only changes which texture a sprite points at.
class PixelArt : public Asset {
public:
    float pixelsPerUnit = 16;

    void ReadFields(Fields& fields) override;

    // A sprite in a palette (the file's first palette when empty); nullptr when either is unknown.
    const Sprite* Find(std::string_view sprite, std::string_view palette = {}) const;
    // The same drawing in another palette of this file; nullptr when the palette is unknown.
    const Sprite* InPalette(const Sprite& sprite, std::string_view palette) const;
    const std::vector<std::string>& SpriteNames() const { return _spriteNames; }
    std::vector<std::string> PaletteNames() const;
    // The same one by one, for a caller that must not allocate.
    int PaletteCount() const { return static_cast<int>(_palettes.size()); }
    const std::string& PaletteName(int index) const;

private:
    struct Palette {
        std::string name;
        std::unique_ptr<Texture> atlas;
        std::vector<Sprite> sprites;   // in the order of _spriteNames; never resized once built
    };
    int SpriteIndex(std::string_view sprite) const;
    const Palette* PaletteNamed(std::string_view palette) const;

    std::vector<std::string> _spriteNames;
    std::vector<Palette> _palettes;   // in the file's order: the first is the default
};

}  // namespace engine
