#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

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

    const TiledTile* Find(int localId) const;
};

struct TiledObject {
    int id = 0;
    std::string name;
    std::string type;    // "type" or "class"
    double x = 0, y = 0, width = 0, height = 0, rotation = 0;   // pixels, y down from the map's top
    uint32_t gid = 0;    // a tile object's tile (x, y is then its bottom left corner); 0 for shapes
    bool point = false;
    bool visible = true;
    TiledProperties properties;
};

struct TiledLayer {
    enum class Kind { Tiles, Objects };
    Kind kind = Kind::Tiles;
    std::string name;    // a layer inside a group is named "Group/Layer"
    int width = 0, height = 0;
    std::vector<uint32_t> gids;   // row by row from the top, flip flags included
    std::vector<TiledObject> objects;
    TiledProperties properties;
};

// The tile a global id stands for: its tileset and local id, the flip flags cleared.
struct TiledTileRef {
    const TiledTileset* tileset = nullptr;
    int localId = 0;
    bool flippedX = false, flippedY = false, flippedDiagonally = false;
};

// A finite orthogonal map in Tiled's JSON format (.tmj) with its tilesets, external (.tsj) or
// embedded. Reading checks everything a map needs to be drawn: an infinite map, another orientation,
// an unknown encoding, a tile id past every tileset, groups nested too deep or a path leaving the
// content folder (by "..", as an absolute path or through a link) is a
// ContentError naming the file, the layer or object and the field.
class TiledMap {
public:
    static constexpr int MAX_GROUP_DEPTH = 32;     // groups inside groups

    static TiledMap Read(std::string_view file);   // relative to the content folder
    static TiledMap FromJson(const nlohmann::json& json, std::string file);

    std::string file;
    int width = 0, height = 0;          // in tiles
    int tileWidth = 0, tileHeight = 0;  // in pixels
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
