#include "engine/tiled/TiledMap.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include <sys/stat.h>

#include "engine/math/Range.h"
#include "engine/scene/Content.h"
#include "engine/scene/ContentError.h"
#include "engine/tiled/TileData.h"
#include "engine/tiled/TiledXml.h"

namespace engine {
namespace {

// The pointer leads into `json` and lasts no longer than it. A value that is not an object has no
// members and gives null, while a member that is present as JSON null gives a non-null pointer.
const nlohmann::json* Member(const nlohmann::json& json, const char* name) {
    auto it = json.find(name);
    return it == json.end() ? nullptr : &*it;
}

// A member of another type reads as "", just like a missing one, so callers cannot tell the two
// apart. Where the text matters they compare it themselves, as FromJson does with "type".
std::string String(const nlohmann::json& json, const char* name) {
    const nlohmann::json* v = Member(json, name);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

// `absent` is the answer for a missing member; a member of another type is an error, not the
// default.
bool Bool(const nlohmann::json& json, const char* name, bool absent, const std::string& file, const std::string& where) {
    const nlohmann::json* v = Member(json, name);
    if (!v) return absent;
    if (!v->is_boolean()) ThrowTiledError(file, where, name, "expected true or false");
    return v->get<bool>();
}

// Map pixels: a million is past the edge of any map a level is made of.
constexpr Range MAP_PIXELS{-1'000'000, 1'000'000};
// Sizes start at 0, unlike positions, so a negative width or height is refused.
constexpr Range OBJECT_PIXELS{0, 1'000'000};
constexpr Range DEGREES{-360, 360};

// A missing member reads as 0 without the range test, which suits objects that leave out a size or
// a rotation.
double Number(const nlohmann::json& json, const char* name, const std::string& file, const std::string& where, Range range) {
    const nlohmann::json* v = Member(json, name);
    if (!v) return 0;
    if (!v->is_number()) ThrowTiledError(file, where, name, "expected a number");
    const double number = v->get<double>();
    if (!range.Contains(number)) ThrowTiledError(file, where, name, range.OutOfRange(number));
    return number;
}

// Missing reads as 0, so callers that need at least 1 test for it afterwards, as FromJson does.
// The upper limit keeps the value within int, and width times height at no more than 10^12, which
// a 64-bit size_t holds.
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

// Used for maps, layers, objects and tiles alike. The list's order and duplicate names are kept,
// and FindProperty then answers with the first of them. An absent list is empty; one of the wrong
// shape is an error.
TiledProperties Properties(const nlohmann::json& json, const std::string& file, const std::string& where) {
    TiledProperties out;
    const nlohmann::json* list = Member(json, "properties");
    if (!list) return out;
    if (!list->is_array()) ThrowTiledError(file, where, "properties", "expected a list of {\"name\", \"type\", \"value\"}");
    for (const auto& p : *list) {
        // The contains tests must come first: operator[] on a const JSON object has no defined
        // result for a missing key.
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value") ||
            (p.contains("type") && !p["type"].is_string()))
            ThrowTiledError(file, where, "properties", "expected a list of {\"name\", \"type\", \"value\"}");
        // A property without a "type" counts as a string, though its value is stored as it stands
        // and not checked against the type.
        out.push_back({p["name"].get<std::string>(), p.value("type", std::string("string")), p["value"]});
    }
    return out;
}

void NoteFileUsed(TiledMap& map, const std::string& file) {
    if (std::find(map.filesUsed.begin(), map.filesUsed.end(), file) == map.filesUsed.end()) map.filesUsed.push_back(file);
}

void NoteTilesetUsed(TiledMap& map, const TiledTileset& tileset) {
    NoteFileUsed(map, tileset.file);
    if (!tileset.image.empty()) NoteFileUsed(map, tileset.image);
    for (const std::string& image : tileset.tileImages) NoteFileUsed(map, image);
}

// Tiled's Object Alignment: the point of a tile object's tile that its x, y names.
void ReadObjectAlignment(const nlohmann::json& json, TiledTileset& t, const std::string& where) {
    struct Alignment {
        const char* name;
        double x, y;
    };
    static constexpr Alignment ALIGNMENTS[] = {{"unspecified", 0, 1}, {"topleft", 0, 0}, {"top", 0.5, 0}, {"topright", 1, 0},
                                               {"left", 0, 0.5},      {"center", 0.5, 0.5}, {"right", 1, 0.5},
                                               {"bottomleft", 0, 1},  {"bottom", 0.5, 1},  {"bottomright", 1, 1}};
    const nlohmann::json* v = Member(json, "objectalignment");
    if (!v) return;
    for (const Alignment& a : ALIGNMENTS)
        if (v->is_string() && *v == a.name) {
            t.alignX = a.x;
            t.alignY = a.y;
            return;
        }
    ThrowTiledError(t.file, where, "objectalignment",
                    "expected one of Tiled's object alignments: unspecified, topleft, top, topright, left, center, right, "
                    "bottomleft, bottom, bottomright");
}

TiledTileset ReadTileset(const nlohmann::json& json, std::string file, const std::string& where) {
    TiledTileset t;
    t.file = std::move(file);
    t.name = String(json, "name");
    t.tileWidth = Int(json, "tilewidth", t.file, where);
    t.tileHeight = Int(json, "tileheight", t.file, where);
    t.tileCount = Int(json, "tilecount", t.file, where);
    ReadObjectAlignment(json, t, where);
    if (const nlohmann::json* offset = Member(json, "tileoffset")) {
        if (!offset->is_object()) ThrowTiledError(t.file, where, "tileoffset", "expected {\"x\", \"y\"}");
        t.offsetX = Number(*offset, "x", t.file, where + ": tileoffset", MAP_PIXELS);
        t.offsetY = Number(*offset, "y", t.file, where + ": tileoffset", MAP_PIXELS);
    }
    if (const std::string image = String(json, "image"); !image.empty())
        t.image = ResolveContentPath(t.file, image, where, "image");
    if (const nlohmann::json* tiles = Member(json, "tiles")) {
        if (!tiles->is_array()) ThrowTiledError(t.file, where, "tiles", "expected a list of tiles");
        for (const auto& tile : *tiles) {
            if (!tile.is_object()) ThrowTiledError(t.file, where, "tiles", "expected a list of tiles");
            TiledTile out;
            out.id = Int(tile, "id", t.file, where);
            const std::string tileWhere = where + ": tile " + std::to_string(out.id);
            // A collection of images keeps its ids when a picture is taken out, so they may pass its count.
            if (t.image.empty()) t.tileCount = std::max(t.tileCount, out.id + 1);
            if (out.id >= t.tileCount) ThrowTiledError(t.file, tileWhere, "id", "past the tileset's tilecount");
            out.type = Kind(tile);
            out.properties = Properties(tile, t.file, tileWhere);
            if (const nlohmann::json* image = Member(tile, "image"); image && image->is_string())
                t.tileImages.push_back(ResolveContentPath(t.file, image->get<std::string>(), tileWhere, "image"));
            t.tiles.push_back(std::move(out));
        }
    }
    return t;
}

// A tileset file of its own (.tsj or .tsx), named by `source` in a map or a template at `from`.
std::optional<TiledTilesetCache::Stamp> TilesetFileStamp(const std::string& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    auto nanoseconds = [](const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
    return TiledTilesetCache::Stamp{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
                                    static_cast<int64_t>(info.st_size), nanoseconds(info.st_ctim), nanoseconds(info.st_mtim)};
}

TiledTileset ReadTilesetFile(const std::string& from, const std::string& source, const std::string& where,
                             TiledTilesetCache* cache) {
    const std::string path = ResolveContentPath(from, source, where, "source");
    const std::string onDisk = cache ? (Content::Root() / path).string() : std::string();
    const std::optional<TiledTilesetCache::Stamp> stamp = cache ? TilesetFileStamp(onDisk) : std::nullopt;
    if (stamp)
        if (const TiledTileset* kept = cache->Find(onDisk, *stamp)) return *kept;
    const nlohmann::json json = ReadTiledFile(path);
    if (!json.is_object() || (json.contains("type") && json["type"] != "tileset"))
        ThrowTiledError(path, "tileset", "type", "expected a Tiled tileset");
    TiledTileset tileset = ReadTileset(json, path, "tileset");
    if (stamp) cache->Keep(onDisk, *stamp, tileset);
    return tileset;
}

std::optional<Color> TiledColor(const nlohmann::json& json, const char* name, const std::string& file, const std::string& where) {
    const nlohmann::json* v = Member(json, name);
    if (!v || (v->is_string() && v->get_ref<const std::string&>().empty())) return std::nullopt;
    std::optional<Color> c = v->is_string() ? ParseTiledColor(v->get<std::string>()) : std::nullopt;
    if (!c) ThrowTiledError(file, where, name, "expected a colour \"#aarrggbb\" or \"#rrggbb\"");
    return c;
}

// What a map's reading carries from layer to layer.
struct MapReading {
    TiledMap& map;
    std::map<std::string, nlohmann::json> templates;   // by file, each read once
    int64_t tiles = 0;                                  // in the tile layers read so far
    TiledTilesetCache* tilesets = nullptr;
};

const nlohmann::json& TemplateObject(MapReading& reading, const std::string& path) {
    auto it = reading.templates.find(path);
    if (it == reading.templates.end()) {
        NoteFileUsed(reading.map, path);
        nlohmann::json json = ReadTiledFile(path);
        if (!json.is_object() || String(json, "type") != "template" || !json.contains("object") || !json["object"].is_object())
            ThrowTiledError(path, "template", "object", "expected a Tiled object template");
        it = reading.templates.emplace(path, std::move(json)).first;
    }
    return it->second;
}

// A template's tile in the map's own ids: its tileset is found among the map's by file, or added
// after them, as Tiled adds it when the instance is placed.
uint32_t MapGid(MapReading& reading, const std::string& templatePath, const nlohmann::json& templateJson, uint32_t gid) {
    const nlohmann::json* entry = Member(templateJson, "tileset");
    const std::string source = entry && entry->is_object() ? String(*entry, "source") : std::string();
    if (source.empty()) ThrowTiledError(templatePath, "template", "tileset", "a tile object's template names no tileset file");
    const int firstGid = Int(*entry, "firstgid", templatePath, "template");
    const std::string path = ResolveContentPath(templatePath, source, "template", "source");
    TiledMap& map = reading.map;
    const TiledTileset* tileset = nullptr;
    uint32_t next = 1;
    for (const TiledTileset& t : map.tilesets) {
        if (t.file == path) tileset = &t;
        next = std::max(next, t.firstGid + static_cast<uint32_t>(t.tileCount));
    }
    if (!tileset) {
        TiledTileset added = ReadTilesetFile(templatePath, source, "template", reading.tilesets);
        added.firstGid = next;
        NoteTilesetUsed(map, added);
        map.tilesets.push_back(std::move(added));
        tileset = &map.tilesets.back();
    }
    const uint32_t id = gid & ~TILE_FLAGS;
    if (firstGid < 1 || id < static_cast<uint32_t>(firstGid) || id - firstGid >= static_cast<uint32_t>(tileset->tileCount))
        ThrowTiledError(templatePath, "template", "gid", "the tile id " + std::to_string(id) + " is past the template's tileset");
    return (gid & TILE_FLAGS) | (tileset->firstGid + (id - static_cast<uint32_t>(firstGid)));
}

// An instance over its template, as Tiled has it: what the instance writes wins, properties one
// by one by name; the rest is the template's.
nlohmann::json ResolveTemplate(MapReading& reading, const nlohmann::json& instance, const std::string& where) {
    const nlohmann::json* written = Member(instance, "template");
    if (!written) return instance;
    if (!written->is_string()) ThrowTiledError(reading.map.file, where, "template", "expected the path of a template");
    const std::string path = ResolveContentPath(reading.map.file, written->get<std::string>(), where, "template");
    const nlohmann::json* read = nullptr;
    try {
        read = &TemplateObject(reading, path);
    } catch (const ContentError& e) {
        ThrowTiledError(reading.map.file, where, "template", e.what());
    }
    const nlohmann::json& templateJson = *read;
    nlohmann::json object = templateJson["object"];
    object.erase("id");
    if (const nlohmann::json* gid = Member(object, "gid"); gid && !instance.contains("gid")) {
        if (!gid->is_number_integer() || gid->get<int64_t>() < 0 || gid->get<int64_t>() > 0xFFFFFFFF)
            ThrowTiledError(path, "template", "gid", "expected a tile id");
        object["gid"] = MapGid(reading, path, templateJson, gid->get<uint32_t>());
    }
    nlohmann::json properties = object.contains("properties") ? object["properties"] : nlohmann::json::array();
    if (!properties.is_array()) ThrowTiledError(path, "template", "properties", "expected a list of {\"name\", \"type\", \"value\"}");
    for (const auto& [key, value] : instance.items()) {
        if (key == "template") continue;
        if (key != "properties" || !value.is_array()) {
            object[key] = value;
            continue;
        }
        for (const nlohmann::json& p : value) {
            auto same = std::find_if(properties.begin(), properties.end(), [&](const nlohmann::json& q) {
                return q.is_object() && p.is_object() && q.value("name", "") == p.value("name", "");
            });
            if (same != properties.end()) *same = p;
            else properties.push_back(p);
        }
    }
    if (!properties.empty()) object["properties"] = std::move(properties);
    object["template"] = path;
    return object;
}

TiledObject ReadObject(MapReading& reading, const nlohmann::json& written, const std::string& layerWhere) {
    const std::string& file = reading.map.file;
    TiledObject o;
    if (!written.is_object()) ThrowTiledError(file, layerWhere, "objects", "expected a list of objects");
    o.id = Int(written, "id", file, layerWhere);
    o.name = String(written, "name");
    // An instance's place is its own: its template's problems are told there.
    const nlohmann::json* x = Member(written, "x");
    const nlohmann::json* y = Member(written, "y");
    const bool placed = x && y && x->is_number() && y->is_number();
    if (placed) {
        o.x = x->get<double>();
        o.y = y->get<double>();
    }
    std::string where = o.Where(placed);
    const nlohmann::json json = ResolveTemplate(reading, written, where);
    o.name = String(json, "name");
    o.templateFile = String(json, "template");
    o.type = Kind(json);
    where = o.Where(false);
    o.x = Number(json, "x", file, where, MAP_PIXELS);
    o.y = Number(json, "y", file, where, MAP_PIXELS);
    where = o.Where();
    o.width = Number(json, "width", file, where, OBJECT_PIXELS);
    o.height = Number(json, "height", file, where, OBJECT_PIXELS);
    o.rotation = Number(json, "rotation", file, where, DEGREES);
    if (const nlohmann::json* gid = Member(json, "gid")) {
        if (!gid->is_number_integer() || gid->get<int64_t>() < 0 || gid->get<int64_t>() > 0xFFFFFFFF)
            ThrowTiledError(file, where, "gid", "expected a tile id");
        o.gid = gid->get<uint32_t>();
    }
    o.point = Bool(json, "point", false, file, where);
    for (const char* outline : {"polygon", "polyline"})
        if (Member(json, outline)) o.outline = outline;
    o.visible = Bool(json, "visible", true, file, where);
    o.properties = Properties(json, file, where);
    if (o.gid != 0) {
        const TiledTileRef ref = reading.map.Resolve(o.gid);
        if (!ref.tileset)
            ThrowTiledError(file, where, "gid", "the tile id " + std::to_string(o.gid & ~TILE_FLAGS) + " is past every tileset");
        // A tile that stands for a kind of object (it has a type) gives a tile object its type and
        // properties where the object sets none, as Tiled shows it; a painting tile's own properties
        // (a platform name) say nothing about an object that uses it as its picture.
        if (const TiledTile* tile = ref.tileset->Find(ref.localId); tile && !tile->type.empty()) {
            if (o.type.empty()) o.type = tile->type;
            for (const TiledProperty& p : tile->properties)
                if (!FindProperty(o.properties, p.name)) o.properties.push_back(p);
        }
    }
    return o;
}

// What a group hands down to the layers in it.
struct LayerSettings {
    bool visible = true;
    double opacity = 1;
    Color tint = Color::White();
    double offsetX = 0, offsetY = 0;
    double parallaxX = 1, parallaxY = 1;
};

constexpr Range OPACITY{0, 1};
constexpr Range PARALLAX{-100, 100};

uint8_t MultiplyChannel(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

LayerSettings ReadSettings(const nlohmann::json& json, const LayerSettings& outer, const std::string& file, const std::string& where) {
    LayerSettings s = outer;
    s.visible = outer.visible && Bool(json, "visible", true, file, where);
    s.opacity = outer.opacity * (Member(json, "opacity") ? Number(json, "opacity", file, where, OPACITY) : 1.0);
    if (const std::optional<Color> tint = TiledColor(json, "tintcolor", file, where))
        s.tint = {MultiplyChannel(outer.tint.r, tint->r), MultiplyChannel(outer.tint.g, tint->g), MultiplyChannel(outer.tint.b, tint->b),
                  MultiplyChannel(outer.tint.a, tint->a)};
    s.offsetX = outer.offsetX + Number(json, "offsetx", file, where, MAP_PIXELS);
    s.offsetY = outer.offsetY + Number(json, "offsety", file, where, MAP_PIXELS);
    if (Member(json, "parallaxx")) s.parallaxX = outer.parallaxX * Number(json, "parallaxx", file, where, PARALLAX);
    if (Member(json, "parallaxy")) s.parallaxY = outer.parallaxY * Number(json, "parallaxy", file, where, PARALLAX);
    return s;
}

void ReadTiles(MapReading& reading, TiledLayer& layer, const nlohmann::json& json, const std::string& where) {
    TiledMap& map = reading.map;
    if (Member(json, "chunks")) ThrowTiledError(map.file, where, "chunks", "an infinite map's layer; make the map finite");
    layer.width = Int(json, "width", map.file, where);
    layer.height = Int(json, "height", map.file, where);
    if (layer.width != map.width || layer.height != map.height)
        ThrowTiledError(map.file, where, "width", "the layer is not the map's size");
    // Every layer is the map's size, which is within a layer's limit; all of them together have one too.
    const int64_t count = static_cast<int64_t>(layer.width) * layer.height;
    reading.tiles += count;
    if (reading.tiles > TiledMap::MAX_MAP_TILES)
        ThrowTiledError(map.file, where, "data",
                        "the map's tile layers hold more than " + std::to_string(TiledMap::MAX_MAP_TILES) + " tiles together");
    std::string field, problem;
    auto gids = DecodeTileData(json.contains("data") ? json["data"] : nlohmann::json(), String(json, "encoding"),
                               String(json, "compression"), static_cast<size_t>(count), field, problem);
    if (!gids) ThrowTiledError(map.file, where, field, problem);
    layer.gids = std::move(*gids);
    for (size_t i = 0; i < layer.gids.size(); ++i) {
        if (layer.gids[i] != 0 && !map.Resolve(layer.gids[i]).tileset) {
            const int x = static_cast<int>(i % layer.width), y = static_cast<int>(i / layer.width);
            ThrowTiledError(map.file, where, "data",
                            "the tile id " + std::to_string(layer.gids[i] & ~TILE_FLAGS) + " at column " + std::to_string(x) +
                                ", row " + std::to_string(y) + " is past every tileset");
        }
    }
}

void ReadLayers(MapReading& reading, const nlohmann::json& list, const std::string& prefix, const LayerSettings& outer, int depth) {
    TiledMap& map = reading.map;
    if (!list.is_array()) ThrowTiledError(map.file, "map", "layers", "expected a list of layers");
    for (const auto& json : list) {
        if (!json.is_object()) ThrowTiledError(map.file, "map", "layers", "expected a list of layers");
        const std::string name = prefix + String(json, "name");
        const std::string where = "layer '" + name + "'";
        const std::string type = String(json, "type");
        const LayerSettings settings = ReadSettings(json, outer, map.file, where);
        if (type == "group") {
            if (depth >= TiledMap::MAX_GROUP_DEPTH)
                ThrowTiledError(map.file, where, "layers",
                                "groups nest more than " + std::to_string(TiledMap::MAX_GROUP_DEPTH) + " deep");
            if (const nlohmann::json* inner = Member(json, "layers")) ReadLayers(reading, *inner, name + "/", settings, depth + 1);
            continue;
        }
        TiledLayer layer;
        layer.name = name;
        layer.visible = settings.visible;
        layer.opacity = settings.opacity;
        layer.tint = settings.tint;
        layer.offsetX = settings.offsetX;
        layer.offsetY = settings.offsetY;
        layer.parallaxX = settings.parallaxX;
        layer.parallaxY = settings.parallaxY;
        layer.properties = Properties(json, map.file, where);
        if (type == "tilelayer") {
            ReadTiles(reading, layer, json, where);
        } else if (type == "objectgroup") {
            layer.kind = TiledLayer::Kind::Objects;
            if (const nlohmann::json* objects = Member(json, "objects")) {
                if (!objects->is_array()) ThrowTiledError(map.file, where, "objects", "expected a list of objects");
                for (const auto& o : *objects) layer.objects.push_back(ReadObject(reading, o, where));
            }
        } else if (type == "imagelayer") {
            layer.kind = TiledLayer::Kind::Image;
            if (const std::string image = String(json, "image"); !image.empty())
                layer.image = ResolveContentPath(map.file, image, where, "image");
            if (!layer.image.empty()) NoteFileUsed(map, layer.image);
            layer.transparentColor = TiledColor(json, "transparentcolor", map.file, where);
            layer.repeatX = Bool(json, "repeatx", false, map.file, where);
            layer.repeatY = Bool(json, "repeaty", false, map.file, where);
        } else {
            ThrowTiledError(map.file, where, "type", "unknown layer type '" + type + "'");
        }
        map.layers.push_back(std::move(layer));
    }
}

}  // namespace

// Compares names exactly and returns the first match, or null. The pointer leads into `properties`
// and is lost when that list is changed or destroyed.
const TiledProperty* FindProperty(const TiledProperties& properties, std::string_view name) {
    for (const TiledProperty& p : properties)
        if (p.name == name) return &p;
    return nullptr;
}

std::string TiledObject::Where(bool withPosition) const {
    std::string at = "id " + std::to_string(id);
    if (withPosition) at += ", x " + Range::FormatNumber(x) + ", y " + Range::FormatNumber(y);
    return name.empty() ? "object (" + at + ")" : "object '" + name + "' (" + at + ")";
}

const TiledTileset* TiledTilesetCache::Find(const std::string& path, const Stamp& stamp) const {
    const auto it = _kept.find(path);
    return it != _kept.end() && it->second.stamp == stamp ? &it->second.tileset : nullptr;
}

void TiledTilesetCache::Keep(const std::string& path, const Stamp& stamp, const TiledTileset& tileset) {
    _kept.insert_or_assign(path, Kept{stamp, tileset});
    ++_reads;
}

// Null means that the tileset lists nothing for this tile, which is common for valid ids and no
// error. Ids are searched for and not used as an index, because the list may have gaps.
const TiledTile* TiledTileset::Find(int localId) const {
    for (const TiledTile& t : tiles)
        if (t.id == localId) return &t;
    return nullptr;
}

// Leaves out an empty `where` or `field` along with its separator, so a problem with the whole map
// reads "a.tmj: map: problem".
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
    // Works on the text of the path alone, without touching the disk. From "levels/a.tmj",
    // "../tiles/b.tsj" becomes "tiles/b.tsj", while "../../b.tsj" becomes "../b.tsj" and is
    // refused for its leading "..".
    const std::filesystem::path resolved = (std::filesystem::path(from).parent_path() / written).lexically_normal();
    // The test for an empty result must stand before *resolved.begin(), as an empty path has no
    // first part to read. An absolute path is recognised on `written`, before joining can hide it.
    if (written.is_absolute() || path.empty() || resolved.empty() || *resolved.begin() == "..")
        ThrowTiledError(from, where, field, "the path '" + path + "' leaves the content folder");
    // Climbing with ".." is fine inside the folder, as Tiled writes paths; a link must not lead out.
    if (const std::string problem = Content::PathProblem(resolved.generic_string()); !problem.empty())
        ThrowTiledError(from, where, field, "the path '" + path + "' " + problem);
    // The generic form has forward slashes on any platform, so the same file gets the same path
    // text everywhere.
    return resolved.generic_string();
}

// The result points into this map's `tilesets`, so it must not outlive them or be kept across a
// change to that list. The flip flags are filled in even when no tileset holds the id; callers
// test `tileset` to see whether the tile exists.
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
    // With one tileset of 16 tiles from id 1 and another of 8 from id 17, id 20 is local tile 3 of
    // the second. Id 25 gives 25 - 17 = 8, past its last tile, so there is no tileset; an earlier
    // one is not tried.
    if (ref.tileset && id - ref.tileset->firstGid >= static_cast<uint32_t>(ref.tileset->tileCount)) ref.tileset = nullptr;
    if (ref.tileset) ref.localId = static_cast<int>(id - ref.tileset->firstGid);
    return ref;
}

TiledMap TiledMap::Read(std::string_view file, TiledTilesetCache* tilesets) {
    return FromJson(ReadTiledFile(file), std::string(file), tilesets);
}

TiledMap TiledMap::FromJson(const nlohmann::json& json, std::string file, TiledTilesetCache* tilesets) {
    TiledMap map;
    map.file = std::move(file);
    map.filesUsed.push_back(map.file);
    if (!json.is_object()) ThrowTiledError(map.file, "map", "", "expected a Tiled map, a JSON object");
    if (const std::string type = String(json, "type"); type != "map")
        ThrowTiledError(map.file, "map", "type", "expected \"map\": this is not a Tiled map");
    if (Bool(json, "infinite", false, map.file, "map"))
        ThrowTiledError(map.file, "map", "infinite", "the map is infinite; levels are finite maps (Map > Map Properties > Infinite off)");
    if (const std::string orientation = String(json, "orientation"); orientation != "orthogonal")
        ThrowTiledError(map.file, "map", "orientation",
                        "the map is " + (orientation.empty() ? std::string("without orientation") : "'" + orientation + "'") +
                            "; levels are orthogonal (Map > Map Properties > Orientation)");
    map.width = Int(json, "width", map.file, "map");
    map.height = Int(json, "height", map.file, "map");
    map.tileWidth = Int(json, "tilewidth", map.file, "map");
    map.tileHeight = Int(json, "tileheight", map.file, "map");
    if (map.width == 0 || map.height == 0 || map.tileWidth == 0 || map.tileHeight == 0)
        ThrowTiledError(map.file, "map", "width", "the map and its tiles need a size above 0");
    if (map.width > MAX_SIDE_TILES || map.height > MAX_SIDE_TILES ||
        static_cast<int64_t>(map.width) * map.height > MAX_LAYER_TILES)
        ThrowTiledError(map.file, "map", "width",
                        "the map is " + std::to_string(map.width) + "x" + std::to_string(map.height) + " tiles; a level has at most " +
                            std::to_string(MAX_LAYER_TILES) + " tiles and " + std::to_string(MAX_SIDE_TILES) + " a side");
    map.backgroundColor = TiledColor(json, "backgroundcolor", map.file, "map");
    map.parallaxOriginX = Number(json, "parallaxoriginx", map.file, "map", MAP_PIXELS);
    map.parallaxOriginY = Number(json, "parallaxoriginy", map.file, "map", MAP_PIXELS);
    map.properties = Properties(json, map.file, "map");
    if (const nlohmann::json* sets = Member(json, "tilesets")) {
        if (!sets->is_array()) ThrowTiledError(map.file, "map", "tilesets", "expected a list of tilesets");
        for (const auto& entry : *sets) {
            if (!entry.is_object()) ThrowTiledError(map.file, "map", "tilesets", "expected a list of tilesets");
            const int firstGid = Int(entry, "firstgid", map.file, "map");
            if (firstGid < 1) ThrowTiledError(map.file, "map", "firstgid", "a tileset's first id is 1 or more");
            TiledTileset tileset;
            if (const std::string source = String(entry, "source"); !source.empty())
                tileset = ReadTilesetFile(map.file, source, "tileset '" + source + "'", tilesets);
            else
                tileset = ReadTileset(entry, map.file, "tileset '" + String(entry, "name") + "'");
            tileset.firstGid = static_cast<uint32_t>(firstGid);
            NoteTilesetUsed(map, tileset);
            map.tilesets.push_back(std::move(tileset));
        }
    }
    MapReading reading{map, {}, 0, tilesets};
    if (const nlohmann::json* layers = Member(json, "layers")) ReadLayers(reading, *layers, "", LayerSettings{}, 0);
    return map;
}

}  // namespace engine
