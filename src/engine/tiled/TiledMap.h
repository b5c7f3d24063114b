#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Color.h"

namespace engine {

// A custom property as Tiled writes it: {"name", "type", "value"}; type is "string", "int",
// "float", "bool", "color", "file", "object" (the value is an object id) or "class".
struct TiledProperty {
    std::string name;
    std::string type;
    nlohmann::json value;
};
using TiledProperties = std::vector<TiledProperty>;
const TiledProperty* FindProperty(const TiledProperties& properties, std::string_view name);

struct TiledTile {
    int id = 0;          // local to its tileset
    std::string type;    // "type" (Tiled 1.8) or "class" (later versions)
    TiledProperties properties;
};

struct TiledTileset {
    uint32_t firstGid = 1;
    std::string file;    // the .tsj it was read from, or the map's own file when embedded
    std::string name;
    int tileWidth = 0, tileHeight = 0, tileCount = 0;
    std::string image;   // the sheet, relative to the content folder; "" when none
    std::vector<TiledTile> tiles;   // only the tiles that carry a type or properties
    std::vector<std::string> tileImages;   // a collection's pictures, one a tile
    // The point of a tile object's tile that its x, y names (the tileset's Object Alignment), as
    // shares of the tile's width and height from its top left; Tiled's "unspecified" is bottom left.
    double alignX = 0, alignY = 1;
    double offsetX = 0, offsetY = 0;   // Tile Offset: where its tiles are drawn from their cells, pixels, y down

    const TiledTile* Find(int localId) const;
};

// Tilesets read from their own files, kept by path while the file stays the same one (device,
// inode, size, change and write times), so the maps of a run that share a tileset read and check it
// once and a tileset saved between two maps is read again. Only tilesets read without fault are kept.
class TiledTilesetCache {
public:
    struct Stamp {
        uint64_t device = 0, inode = 0;
        int64_t size = 0, changed = 0, written = 0;
        bool operator==(const Stamp&) const = default;
    };
    const TiledTileset* Find(const std::string& path, const Stamp& stamp) const;
    void Keep(const std::string& path, const Stamp& stamp, const TiledTileset& tileset);
    size_t Reads() const { return _reads; }   // tilesets read from disk through it

private:
    struct Kept {
        Stamp stamp;
        TiledTileset tileset;
    };
    std::map<std::string, Kept> _kept;
    size_t _reads = 0;
};

// An object as placed, with its template (if any) resolved: what the instance sets, the rest from
// the template; a tile object of a tile with a type takes its type and properties where it sets none.
struct TiledObject {
    int id = 0;
    std::string name;
    std::string type;    // "type" or "class"
    double x = 0, y = 0, width = 0, height = 0, rotation = 0;   // pixels, y down from the map's top
    uint32_t gid = 0;    // a tile object's tile (x, y is then the point its tileset aligns by); 0 for shapes
    bool point = false;
    std::string outline;   // "polygon" or "polyline" for those shapes (their points are not kept); "" for others
    bool visible = true;
    std::string templateFile;   // the template it is an instance of; "" for none
    TiledProperties properties;

    // How messages name it, as Tiled shows it: "object 'Key1' (id 2, x 32, y 24)", or
    // "object (id 3, x 8, y 24)" when it has no name; without its position while that is unread.
    std::string Where(bool withPosition = true) const;
};

struct TiledLayer {
    enum class Kind { Tiles, Objects, Image };
    Kind kind = Kind::Tiles;
    std::string name;    // a layer inside a group is named "Group/Layer"
    // Its own settings combined with those of the groups it is in, as Tiled draws it: hidden when
    // any of them is, opacities and tints multiplied, offsets added, parallax factors multiplied.
    bool visible = true;
    double opacity = 1;
    Color tint = Color::White();
    double offsetX = 0, offsetY = 0;    // pixels, y down
    double parallaxX = 1, parallaxY = 1;
    int width = 0, height = 0;
    std::vector<uint32_t> gids;   // row by row from the top, flip flags included
    std::vector<TiledObject> objects;
    std::string image;            // an image layer's picture, relative to the content folder
    std::optional<Color> transparentColor;   // an image layer's pixels of this colour are not drawn
    bool repeatX = false, repeatY = false;
    TiledProperties properties;
};

// The tile a global id stands for: its tileset and local id, the flip flags cleared.
struct TiledTileRef {
    const TiledTileset* tileset = nullptr;
    int localId = 0;
    bool flippedX = false, flippedY = false, flippedDiagonally = false;
};

// A finite orthogonal map as Tiled saves it, in JSON (.tmj, .json) or XML (.tmx), with its
// tilesets, external (.tsj, .tsx) or embedded, and object templates (.tj, .tx). Each file is
// recognised by its content. Reading checks everything a map needs to be drawn: an infinite map,
// another orientation, an unknown encoding, a tile id past every tileset, groups nested too deep,
// a layer past the size limits (checked before its data is unpacked) or a path leaving the content
// folder (by "..", as an absolute path or through a link) is a ContentError naming the file, the
// layer or object and the field.
class TiledMap {
public:
    static constexpr int MAX_GROUP_DEPTH = 32;     // groups inside groups
    // A level is at most this many tiles wide or high, and one tile layer holds at most
    // MAX_LAYER_TILES: a level a few thousand tiles wide fits with room to spare. All tile layers
    // together hold at most MAX_MAP_TILES, so no map asks for more than a few hundred MB.
    static constexpr int MAX_SIDE_TILES = 100'000;
    static constexpr int64_t MAX_LAYER_TILES = 4'000'000;
    static constexpr int64_t MAX_MAP_TILES = 16'000'000;

    // `file` relative to the content folder; tileset files are taken from `tilesets` when given.
    static TiledMap Read(std::string_view file, TiledTilesetCache* tilesets = nullptr);
    static TiledMap FromJson(const nlohmann::json& json, std::string file, TiledTilesetCache* tilesets = nullptr);

    std::string file;
    int width = 0, height = 0;          // in tiles
    int tileWidth = 0, tileHeight = 0;  // in pixels
    std::optional<Color> backgroundColor;
    double parallaxOriginX = 0, parallaxOriginY = 0;   // pixels
    TiledProperties properties;
    std::vector<TiledTileset> tilesets;
    std::vector<TiledLayer> layers;
    // Every content file the map was read from: the map first, then its tilesets, images and
    // templates, each once. A running game reloads the map when one of them is saved.
    std::vector<std::string> filesUsed;

    // Global id 0 (no tile) has no tileset.
    TiledTileRef Resolve(uint32_t gid) const;
};

// A path written in a content file at `from` (relative to the content folder), resolved against the
// folder of `from`; throws a ContentError when it is absolute or leaves the content folder.
std::string ResolveContentPath(const std::string& from, const std::string& path, const std::string& where,
                               const std::string& field);

// "levels/a.tmj: layer 'Ground': field 'encoding': problem"
[[noreturn]] void ThrowTiledError(const std::string& file, const std::string& where, const std::string& field,
                                  const std::string& problem);

}  // namespace engine
