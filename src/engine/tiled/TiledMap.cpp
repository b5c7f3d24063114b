#include "engine/tiled/TiledMap.h"

#include <algorithm>
#include <filesystem>

#include "engine/math/Range.h"
#include "engine/scene/Content.h"
#include "engine/scene/ContentError.h"
#include "engine/tiled/TileData.h"

namespace engine {
namespace {

const nlohmann::json* Member(const nlohmann::json& json, const char* name) {
    auto it = json.find(name);
    return it == json.end() ? nullptr : &*it;
}

std::string String(const nlohmann::json& json, const char* name) {
    const nlohmann::json* v = Member(json, name);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

bool Bool(const nlohmann::json& json, const char* name, bool absent, const std::string& file, const std::string& where) {
    const nlohmann::json* v = Member(json, name);
    if (!v) return absent;
    if (!v->is_boolean()) ThrowTiledError(file, where, name, "expected true or false");
    return v->get<bool>();
}

// Map pixels: a million is past the edge of any map a level is made of.
constexpr Range MAP_PIXELS{-1'000'000, 1'000'000};
constexpr Range OBJECT_PIXELS{0, 1'000'000};
constexpr Range DEGREES{-360, 360};

double Number(const nlohmann::json& json, const char* name, const std::string& file, const std::string& where, Range range) {
    const nlohmann::json* v = Member(json, name);
    if (!v) return 0;
    if (!v->is_number()) ThrowTiledError(file, where, name, "expected a number");
    const double number = v->get<double>();
    if (!range.Contains(number)) ThrowTiledError(file, where, name, range.OutOfRange(number));
    return number;
}

int Int(const nlohmann::json& json, const char* name, const std::string& file, const std::string& where) {
    const nlohmann::json* v = Member(json, name);
    if (!v) return 0;
    if (!v->is_number_integer() || v->get<int64_t>() < 0 || v->get<int64_t>() > 1'000'000)
        ThrowTiledError(file, where, name, "expected a whole number from 0 to 1000000");
    return v->get<int>();
}

// Tiled 1.8 writes an object's kind as "type", later versions as "class".
std::string Kind(const nlohmann::json& json) {
    std::string kind = String(json, "type");
    return kind.empty() ? String(json, "class") : kind;
}

TiledProperties Properties(const nlohmann::json& json, const std::string& file, const std::string& where) {
    TiledProperties out;
    const nlohmann::json* list = Member(json, "properties");
    if (!list) return out;
    if (!list->is_array()) ThrowTiledError(file, where, "properties", "expected a list of {\"name\", \"type\", \"value\"}");
    for (const auto& p : *list) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value") ||
            (p.contains("type") && !p["type"].is_string()))
            ThrowTiledError(file, where, "properties", "expected a list of {\"name\", \"type\", \"value\"}");
        out.push_back({p["name"].get<std::string>(), p.value("type", std::string("string")), p["value"]});
    }
    return out;
}

TiledTileset ReadTileset(const nlohmann::json& json, std::string file, const std::string& where) {
    TiledTileset t;
    t.file = std::move(file);
    t.name = String(json, "name");
    t.tileWidth = Int(json, "tilewidth", t.file, where);
    t.tileHeight = Int(json, "tileheight", t.file, where);
    t.tileCount = Int(json, "tilecount", t.file, where);
    if (const std::string image = String(json, "image"); !image.empty())
        t.image = ResolveContentPath(t.file, image, where, "image");
    if (const nlohmann::json* tiles = Member(json, "tiles")) {
        if (!tiles->is_array()) ThrowTiledError(t.file, where, "tiles", "expected a list of tiles");
        for (const auto& tile : *tiles) {
            if (!tile.is_object()) ThrowTiledError(t.file, where, "tiles", "expected a list of tiles");
            TiledTile out;
            out.id = Int(tile, "id", t.file, where);
            const std::string tileWhere = where + ": tile " + std::to_string(out.id);
            if (out.id >= t.tileCount) ThrowTiledError(t.file, tileWhere, "id", "past the tileset's tilecount");
            out.type = Kind(tile);
            out.properties = Properties(tile, t.file, tileWhere);
            if (const nlohmann::json* image = Member(tile, "image"); image && image->is_string())
                ResolveContentPath(t.file, image->get<std::string>(), tileWhere, "image");
            t.tiles.push_back(std::move(out));
        }
    }
    return t;
}

TiledObject ReadObject(const nlohmann::json& json, const std::string& file, const std::string& layerWhere) {
    TiledObject o;
    if (!json.is_object()) ThrowTiledError(file, layerWhere, "objects", "expected a list of objects");
    o.id = Int(json, "id", file, layerWhere);
    o.name = String(json, "name");
    o.type = Kind(json);
    const std::string where = "object '" + (o.name.empty() ? std::to_string(o.id) : o.name) + "'";
    o.x = Number(json, "x", file, where, MAP_PIXELS);
    o.y = Number(json, "y", file, where, MAP_PIXELS);
    o.width = Number(json, "width", file, where, OBJECT_PIXELS);
    o.height = Number(json, "height", file, where, OBJECT_PIXELS);
    o.rotation = Number(json, "rotation", file, where, DEGREES);
    if (const nlohmann::json* gid = Member(json, "gid")) {
        if (!gid->is_number_integer() || gid->get<int64_t>() < 0 || gid->get<int64_t>() > 0xFFFFFFFF)
            ThrowTiledError(file, where, "gid", "expected a tile id");
        o.gid = gid->get<uint32_t>();
    }
    o.point = Bool(json, "point", false, file, where);
    o.visible = Bool(json, "visible", true, file, where);
    o.properties = Properties(json, file, where);
    return o;
}

void ReadLayers(TiledMap& map, const nlohmann::json& list, const std::string& prefix, int depth) {
    if (!list.is_array()) ThrowTiledError(map.file, "map", "layers", "expected a list of layers");
    for (const auto& json : list) {
        if (!json.is_object()) ThrowTiledError(map.file, "map", "layers", "expected a list of layers");
        const std::string name = prefix + String(json, "name");
        const std::string where = "layer '" + name + "'";
        const std::string type = String(json, "type");
        if (type == "group") {
            if (depth >= TiledMap::MAX_GROUP_DEPTH)
                ThrowTiledError(map.file, where, "layers",
                                "groups nest more than " + std::to_string(TiledMap::MAX_GROUP_DEPTH) + " deep");
            if (const nlohmann::json* inner = Member(json, "layers")) ReadLayers(map, *inner, name + "/", depth + 1);
            continue;
        }
        if (type == "imagelayer") continue;   // pictures for the designer; the game draws its own backdrop
        TiledLayer layer;
        layer.name = name;
        layer.properties = Properties(json, map.file, where);
        if (type == "tilelayer") {
            if (Member(json, "chunks")) ThrowTiledError(map.file, where, "chunks", "an infinite map's layer; make the map finite");
            layer.width = Int(json, "width", map.file, where);
            layer.height = Int(json, "height", map.file, where);
            if (layer.width != map.width || layer.height != map.height)
                ThrowTiledError(map.file, where, "width", "the layer is not the map's size");
            std::string field, problem;
            auto gids = DecodeTileData(json.contains("data") ? json["data"] : nlohmann::json(), String(json, "encoding"),
                                       String(json, "compression"),
                                       static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height), field, problem);
            if (!gids) ThrowTiledError(map.file, where, field, problem);
            layer.gids = std::move(*gids);
            for (size_t i = 0; i < layer.gids.size(); ++i) {
                if (layer.gids[i] != 0 && !map.Resolve(layer.gids[i]).tileset) {
                    const int x = static_cast<int>(i % layer.width), y = static_cast<int>(i / layer.width);
                    ThrowTiledError(map.file, where, "data",
                                    "the tile id " + std::to_string(layer.gids[i] & ~TILE_FLAGS) + " at column " +
                                        std::to_string(x) + ", row " + std::to_string(y) + " is past every tileset");
                }
            }
        } else if (type == "objectgroup") {
            layer.kind = TiledLayer::Kind::Objects;
            if (const nlohmann::json* objects = Member(json, "objects")) {
                if (!objects->is_array()) ThrowTiledError(map.file, where, "objects", "expected a list of objects");
                for (const auto& o : *objects) {
                    layer.objects.push_back(ReadObject(o, map.file, where));
                    const TiledObject& object = layer.objects.back();
                    if (object.gid != 0 && !map.Resolve(object.gid).tileset)
                        ThrowTiledError(map.file, "object '" + (object.name.empty() ? std::to_string(object.id) : object.name) + "'",
                                        "gid", "the tile id " + std::to_string(object.gid & ~TILE_FLAGS) + " is past every tileset");
                }
            }
        } else {
            ThrowTiledError(map.file, where, "type", "unknown layer type '" + type + "'");
        }
        map.layers.push_back(std::move(layer));
    }
}

void NoteFileUsed(TiledMap& map, const std::string& file) {
    if (std::find(map.filesUsed.begin(), map.filesUsed.end(), file) == map.filesUsed.end()) map.filesUsed.push_back(file);
}

}  // namespace

const TiledProperty* FindProperty(const TiledProperties& properties, std::string_view name) {
    for (const TiledProperty& p : properties)
        if (p.name == name) return &p;
    return nullptr;
}

const TiledTile* TiledTileset::Find(int localId) const {
    for (const TiledTile& t : tiles)
        if (t.id == localId) return &t;
    return nullptr;
}

void ThrowTiledError(const std::string& file, const std::string& where, const std::string& field,
                     const std::string& problem) {
    std::string s = file;
    if (!where.empty()) s += ": " + where;
    if (!field.empty()) s += ": field '" + field + "'";
    throw ContentError(s + ": " + problem);
}

std::string ResolveContentPath(const std::string& from, const std::string& path, const std::string& where,
                               const std::string& field) {
    const std::filesystem::path written(path);
    const std::filesystem::path resolved = (std::filesystem::path(from).parent_path() / written).lexically_normal();
    if (written.is_absolute() || path.empty() || resolved.empty() || *resolved.begin() == "..")
        ThrowTiledError(from, where, field, "the path '" + path + "' leaves the content folder");
    // Climbing with ".." is fine inside the folder, as Tiled writes paths; a link must not lead out.
    if (const std::string problem = Content::PathProblem(resolved.generic_string()); !problem.empty())
        ThrowTiledError(from, where, field, "the path '" + path + "' " + problem);
    return resolved.generic_string();
}

TiledTileRef TiledMap::Resolve(uint32_t gid) const {
    TiledTileRef ref;
    const uint32_t id = gid & ~TILE_FLAGS;
    if (id == 0) return ref;
    ref.flippedX = gid & TILE_FLIPPED_HORIZONTALLY;
    ref.flippedY = gid & TILE_FLIPPED_VERTICALLY;
    ref.flippedDiagonally = gid & TILE_FLIPPED_DIAGONALLY;
    // The tileset with the largest first id not above the tile's holds it, if its count reaches.
    for (const TiledTileset& t : tilesets)
        if (t.firstGid <= id && (!ref.tileset || t.firstGid > ref.tileset->firstGid)) ref.tileset = &t;
    if (ref.tileset && id - ref.tileset->firstGid >= static_cast<uint32_t>(ref.tileset->tileCount)) ref.tileset = nullptr;
    if (ref.tileset) ref.localId = static_cast<int>(id - ref.tileset->firstGid);
    return ref;
}

TiledMap TiledMap::Read(std::string_view file) { return FromJson(Content::ReadJson(file), std::string(file)); }

TiledMap TiledMap::FromJson(const nlohmann::json& json, std::string file) {
    TiledMap map;
    map.file = std::move(file);
    map.filesUsed.push_back(map.file);
    if (!json.is_object()) ThrowTiledError(map.file, "map", "", "expected a Tiled map, a JSON object");
    if (const std::string type = String(json, "type"); type != "map")
        ThrowTiledError(map.file, "map", "type", "expected \"map\": this is not a Tiled map");
    if (Bool(json, "infinite", false, map.file, "map"))
        ThrowTiledError(map.file, "map", "infinite", "the map is infinite; levels are finite maps (Map > Map Properties > Infinite off)");
    if (const std::string orientation = String(json, "orientation"); orientation != "orthogonal")
        ThrowTiledError(map.file, "map", "orientation", "the map is " + (orientation.empty() ? std::string("without orientation") : "'" + orientation + "'") + "; levels are orthogonal");
    map.width = Int(json, "width", map.file, "map");
    map.height = Int(json, "height", map.file, "map");
    map.tileWidth = Int(json, "tilewidth", map.file, "map");
    map.tileHeight = Int(json, "tileheight", map.file, "map");
    if (map.width == 0 || map.height == 0 || map.tileWidth == 0 || map.tileHeight == 0)
        ThrowTiledError(map.file, "map", "width", "the map and its tiles need a size above 0");
    map.properties = Properties(json, map.file, "map");
    if (const nlohmann::json* sets = Member(json, "tilesets")) {
        if (!sets->is_array()) ThrowTiledError(map.file, "map", "tilesets", "expected a list of tilesets");
        for (const auto& entry : *sets) {
            if (!entry.is_object()) ThrowTiledError(map.file, "map", "tilesets", "expected a list of tilesets");
            const int firstGid = Int(entry, "firstgid", map.file, "map");
            if (firstGid < 1) ThrowTiledError(map.file, "map", "firstgid", "a tileset's first id is 1 or more");
            TiledTileset tileset;
            if (const std::string source = String(entry, "source"); !source.empty()) {
                const std::string where = "tileset '" + source + "'";
                const std::string path = ResolveContentPath(map.file, source, where, "source");
                tileset = ReadTileset(Content::ReadJson(path), path, "tileset");
                NoteFileUsed(map, path);
            } else {
                tileset = ReadTileset(entry, map.file, "tileset '" + String(entry, "name") + "'");
            }
            tileset.firstGid = static_cast<uint32_t>(firstGid);
            if (!tileset.image.empty()) NoteFileUsed(map, tileset.image);
            map.tilesets.push_back(std::move(tileset));
        }
    }
    if (const nlohmann::json* layers = Member(json, "layers")) ReadLayers(map, *layers, "", 0);
    return map;
}

}  // namespace engine
