#include "engine/render/PixelArt.h"

#include <algorithm>
#include <array>

#include "engine/math/Limits.h"
#include "engine/render/Color.h"
#include "engine/scene/Content.h"
#include "engine/storage/JsonText.h"

namespace engine {
namespace {

// A sprite is at most a few hundred pixels; its pivot stays near it.
constexpr Range PIVOT_PIXELS{-4096, 4096};

constexpr int ATLAS_WIDTH = 512;   // wider only for a sprite wider than this
constexpr int GUTTER = 1;          // transparent pixels between sprites, against sampling bleed

struct Drawing {
    std::string name;
    Vec2 pivot{0.5f, 0.5f};
    std::vector<std::string> rows;
    int width = 0;
    RectI place;
};

// A key's colour; nothing for transparent.
using PaletteColors = std::array<std::optional<Color>, 256>;

std::vector<std::string> PaletteOrder(const std::string& file, const nlohmann::json& palettes) {
    // The first palette is the default one, and only the file text keeps the order of its keys.
    std::vector<std::string> order;
    // The parsed object given to ReadFields sorts its keys by name, so the text is parsed a second
    // time with a type that keeps their order.
    JsonProblem problem;
    const std::optional<nlohmann::ordered_json> ordered =
        ParseOrderedJsonText(Content::ReadText(file, JSON_FILE_LIMIT), problem);
    if (ordered && ordered->is_object() && ordered->contains("palettes") && (*ordered)["palettes"].is_object())
        for (auto& [name, value] : (*ordered)["palettes"].items()) order.push_back(name);
    // When the second parse fails or disagrees on the number of palettes, the sorted names are
    // used, so every palette still gets loaded.
    if (order.size() != palettes.size()) {
        order.clear();
        for (auto& [name, value] : palettes.items()) order.push_back(name);
    }
    return order;
}

}  // namespace

void PixelArt::ReadFields(Fields& f) {
    const std::string& file = f.File();
    f.Read("pixelsPerUnit", pixelsPerUnit, {0, 1024});
    if (!(pixelsPerUnit > 0)) f.Fail("pixelsPerUnit", "must be above 0");

    const nlohmann::json* palettesJson = f.Raw("palettes");
    if (!palettesJson || !palettesJson->is_object() || palettesJson->empty())
        f.Fail("palettes", "expected an object of palettes, at least one");
    const nlohmann::json* spritesJson = f.Raw("sprites");
    if (!spritesJson || !spritesJson->is_object()) f.Fail("sprites", "expected an object of sprites");

    // Palettes: one character keys to colours.
    std::vector<std::string> paletteNames = PaletteOrder(file, *palettesJson);
    std::vector<PaletteColors> colors(paletteNames.size());
    // Tells a key that is set to transparent from one that is missing; both have no colour, but
    // only the missing one is an error.
    std::vector<std::array<bool, 256>> defined(paletteNames.size());
    for (size_t p = 0; p < paletteNames.size(); ++p) {
        const std::string& name = paletteNames[p];
        const nlohmann::json& palette = (*palettesJson)[name];
        const std::string where = "palette '" + name + "'";
        if (!palette.is_object()) throw ContentError(file, "", "palettes", where + ": expected an object of keys");
        defined[p].fill(false);
        for (auto& [key, value] : palette.items()) {
            // Drawings are read byte by byte, so a key has to fit in a single byte.
            if (key.size() != 1 || static_cast<unsigned char>(key[0]) >= 128)
                throw ContentError(file, "", "palettes", where + ": key '" + key + "' must be one ASCII character");
            const auto k = static_cast<unsigned char>(key[0]);
            defined[p][k] = true;
            // The key is already marked as defined, so leaving its colour empty makes it a valid
            // transparent pixel.
            if (value.is_null() || value == "transparent") continue;
            std::optional<Color> c = value.is_string() ? ParseColor(value.get<std::string>()) : std::nullopt;
            if (!c)
                throw ContentError(file, "", "palettes",
                                   where + ": key '" + key + "': expected \"#rrggbb\", \"#rrggbbaa\", null or \"transparent\"");
            colors[p][k] = c;
        }
    }

    // Drawings, checked against every palette.
    std::vector<Drawing> drawings;
    // Items come in name order, not file order, and that order sets both the placement and the
    // sprite index.
    for (auto& [name, sprite] : spritesJson->items()) {
        const std::string where = "sprite '" + name + "'";
        auto fail = [&](const std::string& problem) { throw ContentError(file, "", "sprites", where + ": " + problem); };
        if (!sprite.is_object()) fail("expected {\"rows\": [...]}");
        Drawing d;
        d.name = name;
        for (auto& [field, value] : sprite.items()) {
            if (field == "pivot") {
                if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
                    fail("pivot: expected [x, y]");
                for (size_t i = 0; i < 2; ++i)
                    if (!PIVOT_PIXELS.Contains(value[i].get<double>()))
                        fail("pivot: " + PIVOT_PIXELS.OutOfRange(value[i].get<double>()));
                d.pivot = {value[0].get<float>(), value[1].get<float>()};
            } else if (field == "rows") {
                if (!value.is_array() || value.empty()) fail("rows: expected a list of strings, at least one");
                for (const auto& row : value) {
                    if (!row.is_string()) fail("rows: expected a list of strings");
                    d.rows.push_back(row.get<std::string>());
                }
            } else {
                fail("unknown field '" + field + "'");
            }
        }
        if (d.rows.empty()) fail("has no rows");
        // The first row sets the width, in bytes, that all other rows must match.
        d.width = static_cast<int>(d.rows[0].size());
        if (d.width == 0) fail("row 1 is empty");
        for (size_t r = 0; r < d.rows.size(); ++r) {
            if (static_cast<int>(d.rows[r].size()) != d.width)
                fail("row " + std::to_string(r + 1) + " has " + std::to_string(d.rows[r].size()) + " pixels, expected " +
                     std::to_string(d.width));
            for (size_t x = 0; x < d.rows[r].size(); ++x) {
                const auto k = static_cast<unsigned char>(d.rows[r][x]);
                // Every palette must define every character used, so that the painting below can
                // look colours up without a check. A byte of 128 or more is never defined, so
                // characters outside ASCII fail here.
                for (size_t p = 0; p < paletteNames.size(); ++p)
                    if (!defined[p][k])
                        fail("pixel '" + std::string(1, d.rows[r][x]) + "' in row " + std::to_string(r + 1) +
                             " is not in palette '" + paletteNames[p] + "'");
            }
        }
        drawings.push_back(std::move(d));
    }

    // One layout for all palettes: shelves of sprites, left to right, top to bottom.
    int atlasWidth = ATLAS_WIDTH;
    // A drawing 600 pixels wide makes the atlas 602 wide, leaving a gutter on both sides. Any
    // drawing then fits on a fresh shelf.
    for (const Drawing& d : drawings) atlasWidth = std::max(atlasWidth, d.width + 2 * GUTTER);
    int x = GUTTER, y = GUTTER, shelf = 0;
    for (Drawing& d : drawings) {
        const int h = static_cast<int>(d.rows.size());
        // Three drawings 200 wide and 16, 24 and 8 high, in an atlas 512 wide: the first two go to
        // x = 1 and x = 202. The third would need 403 + 200 + 1 = 604, so it starts a shelf at y =
        // 1 + 24 + 1 = 26.
        if (x + d.width + GUTTER > atlasWidth) {
            x = GUTTER;
            y += shelf + GUTTER;
            shelf = 0;
        }
        d.place = {x, y, d.width, h};
        x += d.width + GUTTER;
        // The tallest drawing so far decides where the next shelf starts.
        shelf = std::max(shelf, h);
    }
    // Adds the last shelf, which no wrap has counted: 26 + 8 + 1 = 35 in the example above. With
    // no drawings the height is 2, so the texture is never empty.
    const int atlasHeight = y + shelf + GUTTER;

    _spriteNames.clear();
    for (const Drawing& d : drawings) _spriteNames.push_back(d.name);
    // Frees the old atlases and sprites, so pointers to them from an earlier read end here.
    _palettes.clear();
    _palettes.reserve(paletteNames.size());
    for (size_t p = 0; p < paletteNames.size(); ++p) {
        Palette& palette = _palettes.emplace_back();
        palette.name = paletteNames[p];
        palette.atlas = std::make_unique<Texture>(atlasWidth, atlasHeight);
        uint32_t* pixels = palette.atlas->MutablePixels();
        palette.sprites.reserve(drawings.size());
        for (size_t i = 0; i < drawings.size(); ++i) {
            const Drawing& d = drawings[i];
            bool opaque = true;
            for (int r = 0; r < d.place.h; ++r)
                for (int c = 0; c < d.place.w; ++c) {
                    const std::optional<Color>& color = colors[p][static_cast<unsigned char>(d.rows[r][c])];
                    // A packed value of 0 is transparent black, the same as the gutters are meant
                    // to show.
                    const uint32_t packed = color ? color->Packed() : 0u;
                    // One transparent or half-transparent pixel makes the sprite not opaque in
                    // this palette; another palette may still give an opaque one.
                    opaque = opaque && color && color->a == 255;
                    // Widening the row to size_t first keeps the product out of int range limits.
                    // In an atlas 512 wide, the first pixel of a drawing at (1, 1) is at 512 + 1 =
                    // 513.
                    pixels[static_cast<size_t>(d.place.y + r) * atlasWidth + d.place.x + c] = packed;
                }
            Sprite s;
            s.texture = palette.atlas.get();
            s.rect = d.place;
            s.pivot = d.pivot;
            s.pixelsPerUnit = pixelsPerUnit;
            s.opaque = opaque;
            // The first palette adds no suffix, so its sprites are named file#sprite and the
            // others file#sprite:palette.
            s.reference = file + "#" + d.name + (p == 0 ? "" : ":" + palette.name);
            s.sheet = this;
            s.indexInSheet = static_cast<int>(i);
            palette.sprites.push_back(std::move(s));
        }
        // Comes after the last pixel is written, so the change it marks covers the finished atlas.
        palette.atlas->MarkChanged();
    }
}

int PixelArt::SpriteIndex(std::string_view sprite) const {
    for (size_t i = 0; i < _spriteNames.size(); ++i)
        if (_spriteNames[i] == sprite) return static_cast<int>(i);
    return -1;
}

const PixelArt::Palette* PixelArt::PaletteNamed(std::string_view palette) const {
    // An empty name means the first palette, or nothing when none has been loaded.
    if (palette.empty()) return _palettes.empty() ? nullptr : &_palettes.front();
    for (const Palette& p : _palettes)
        if (p.name == palette) return &p;
    return nullptr;
}

// Gives nullptr for an unknown sprite as well as for an unknown palette.
const Sprite* PixelArt::Find(std::string_view sprite, std::string_view palette) const {
    const Palette* p = PaletteNamed(palette);
    const int index = SpriteIndex(sprite);
    return p && index >= 0 ? &p->sprites[index] : nullptr;
}

const Sprite* PixelArt::InPalette(const Sprite& sprite, std::string_view palette) const {
    const Palette* p = PaletteNamed(palette);
    // An index only has meaning within its own sheet, so a sprite of another sheet is refused even
    // when its index would fit.
    if (!p || sprite.sheet != this || sprite.indexInSheet < 0 ||
        sprite.indexInSheet >= static_cast<int>(p->sprites.size()))
        return nullptr;
    return &p->sprites[sprite.indexInSheet];
}

const std::string& PixelArt::PaletteName(int index) const { return _palettes[static_cast<size_t>(index)].name; }

std::vector<std::string> PixelArt::PaletteNames() const {
    std::vector<std::string> names;
    for (const Palette& p : _palettes) names.push_back(p.name);
    return names;
}

}  // namespace engine
