#include "game/TiledLevel.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/math/Range.h"
#include "engine/physics/TileColliders.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Content.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/NearestName.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/JsonText.h"
#include "engine/tiled/TiledMap.h"
#include "game/LevelsManager.h"
#include "themes/PlatformThemeDef.h"

namespace tagalong {
namespace {

using engine::ThrowTiledError;
using engine::TiledLayer;
using engine::TiledMap;
using engine::TiledObject;
using nlohmann::json;

constexpr const char* GROUND_LAYER = "Ground";
constexpr const char* GROUND_PHYSICS_LAYER = "Ground";
constexpr const char* DOOR_TYPE = "Door";
// Tile and image layers below the first object layer draw behind everything, those above it in
// front of everything, each in the map's order, as Tiled stacks them.
constexpr int FIRST_SORTING_ORDER = -20;
constexpr int FIRST_FOREGROUND_ORDER = 100;


// One character per distinct tile (and way it is turned) in a TileMap's rows: letters and digits
// first, then any other printable character but '.'.
std::string TileKeys() {
    // The range '!' to '~' has 94 characters; without '.', which marks an empty cell in the rows,
    // 93 keys remain, and that is the limit of distinct tiles in one layer.
    std::string keys = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (char c = '!'; c <= '~'; ++c)
        if (c != '.' && keys.find(c) == std::string::npos) keys += c;
    return keys;
}

std::string ObjectWhere(const TiledObject& o) { return o.Where(); }

std::string LayerWhere(const TiledLayer& l) { return "layer '" + l.name + "'"; }

// A boolean "ground" property decides in both directions: true makes a layer of another name
// solid, false turns the "Ground" layer into scenery. With no such property, or one that is not a
// boolean, the name decides.
bool IsGroundLayer(const TiledLayer& layer) {
    if (const auto* p = engine::FindProperty(layer.properties, "ground"); p && p->value.is_boolean()) return p->value.get<bool>();
    return layer.name == GROUND_LAYER;
}

// A tile's platform name and whether it is solid ground, from its tileset entry.
struct TileInfo {
    std::string name;
    // Tiles are solid unless their "solid" property says otherwise; the flag has an effect in
    // ground layers alone.
    bool solid = true;
};

TileInfo InfoOf(const TiledMap& map, const TiledLayer& layer, uint32_t gid, int column, int row) {
    const engine::TiledTileRef ref = map.Resolve(gid);
    const engine::TiledTile* tile = ref.tileset->Find(ref.localId);
    TileInfo info;
    // Made only for a message: building it for every tile was a large part of reading a level.
    const auto where = [&] { return LayerWhere(layer) + ": column " + std::to_string(column) + ", row " + std::to_string(row); };
    if (ref.tileset->tileWidth != map.tileWidth || ref.tileset->tileHeight != map.tileHeight)
        ThrowTiledError(map.file, where(), "data",
                        "the tiles of '" + ref.tileset->file + "' are " + std::to_string(ref.tileset->tileWidth) + "x" +
                            std::to_string(ref.tileset->tileHeight) + " pixels, the map's " + std::to_string(map.tileWidth) + "x" +
                            std::to_string(map.tileHeight) + ": paint a level's tiles with a tileset of its tile size");
    if (tile) {
        info.name = tile->type;
        if (const auto* p = engine::FindProperty(tile->properties, "name"); p && p->value.is_string()) info.name = p->value.get<std::string>();
        if (const auto* p = engine::FindProperty(tile->properties, "solid"); p && p->value.is_boolean()) info.solid = p->value.get<bool>();
    }
    if (info.name.empty())
        ThrowTiledError(map.file, where(), "data",
                        "tile " + std::to_string(ref.localId) + " of '" + ref.tileset->file +
                            "' has no \"name\" property naming its platform tile");
    if (!PlatformThemeDef::IdOf(info.name))
        ThrowTiledError(map.file, where(), "data",
                        "tile " + std::to_string(ref.localId) + " of '" + ref.tileset->file + "' is named '" + info.name +
                            "', which is no platform tile");
    return info;
}

// A layer's offset in game units: Tiled's pixels, y down.
engine::Vec2 LayerShift(const TiledMap& map, const TiledLayer& layer) {
    return {static_cast<float>(layer.offsetX / map.tileWidth), static_cast<float>(-layer.offsetY / map.tileHeight)};
}

bool HasParallax(const TiledLayer& layer) { return layer.parallaxX != 1 || layer.parallaxY != 1; }

// What Tiled's layer settings make of a drawn layer's component: its tint and opacity as the colour,
// its parallax factors around the map's parallax origin.
void AddDrawingSettings(const TiledMap& map, const TiledLayer& layer, json& component) {
    engine::Color color = layer.tint;
    color.a = static_cast<uint8_t>(std::lround(color.a * layer.opacity));
    if (color != engine::Color::White()) component["color"] = engine::ColorText(color);
    if (HasParallax(layer)) {
        component["parallax"] = {layer.parallaxX, layer.parallaxY};
        component["parallaxOrigin"] = {map.parallaxOriginX / map.tileWidth, map.height - map.parallaxOriginY / map.tileHeight};
    }
}

json ImageLayerObject(const TiledMap& map, const TiledLayer& layer, int sortingOrder) {
    const engine::Vec2 shift = LayerShift(map, layer);
    json component = {{"type", "ImageLayer"}, {"sortingOrder", sortingOrder}, {"image", layer.image},
                      {"pixelsPerUnit", map.tileWidth}, {"repeatX", layer.repeatX}, {"repeatY", layer.repeatY}};
    AddDrawingSettings(map, layer, component);
    if (layer.transparentColor) component["transparentColor"] = engine::ColorText(*layer.transparentColor);
    // Its top left corner where Tiled puts it: the map's top left, moved by the offset.
    return {{"name", layer.name}, {"position", {shift.x, map.height + shift.y}}, {"components", json::array({component})}};
}

// A tileset's Tile Offset moves where its tiles are drawn, not where they are: so it may not paint the
// ground, and one layer, drawn as one, takes its tiles from tilesets of one offset.
void CheckTileOffset(const TiledMap& map, const TiledLayer& layer, const engine::TiledTileset& tileset,
                     const engine::TiledTileset*& offsetFrom, bool ground, int column, int row) {
    const auto where = [&] { return LayerWhere(layer) + ": column " + std::to_string(column) + ", row " + std::to_string(row); };
    const bool shifted = tileset.offsetX != 0 || tileset.offsetY != 0;
    if (ground && shifted)
        ThrowTiledError(map.file, where(), "data",
                        "the tiles of '" + tileset.file + "' have a tile offset, and the ground is solid where it is painted: "
                        "paint the ground with a tileset without one (Tileset Properties > Tile Offset 0, 0), or shift a layer that only draws");
    if (!offsetFrom) {
        offsetFrom = &tileset;
        return;
    }
    if (tileset.offsetX != offsetFrom->offsetX || tileset.offsetY != offsetFrom->offsetY)
        ThrowTiledError(map.file, where(), "data",
                        "the tiles of '" + tileset.file + "' and '" + offsetFrom->file +
                            "' have different tile offsets, and a layer is drawn in one piece: paint them on layers of their own");
}

// A tile layer as an object with a TileMap; the ground layer also gets its merged colliders.
json TileLayerObject(const TiledMap& map, const TiledLayer& layer, int sortingOrder) {
    std::map<std::string, char> keys;
    json tiles = json::object();
    std::vector<std::string> rows(static_cast<size_t>(layer.height), std::string(static_cast<size_t>(layer.width), '.'));
    engine::SolidGrid solid(layer.width, layer.height);
    const bool ground = IsGroundLayer(layer);
    const engine::TiledTileset* offsetFrom = nullptr;   // the first tileset painted, whose Tile Offset the layer draws with
    for (int r = 0; r < layer.height; ++r)
        for (int c = 0; c < layer.width; ++c) {
            const uint32_t gid = layer.gids[static_cast<size_t>(r) * layer.width + c];
            if (gid == 0) continue;
            const TileInfo info = InfoOf(map, layer, gid, c, r);
            const engine::TiledTileRef ref = map.Resolve(gid);
            if (ref.flippedDiagonally)
                ThrowTiledError(map.file, LayerWhere(layer) + ": column " + std::to_string(c) + ", row " + std::to_string(r),
                                "data", "a rotated tile cannot be drawn: flip it horizontally or vertically only");
            CheckTileOffset(map, layer, *ref.tileset, offsetFrom, ground, c, r);
            const std::string key = info.name + (ref.flippedX ? "|x" : "") + (ref.flippedY ? "|y" : "");
            auto [it, added] = keys.emplace(key, '\0');
            if (added) {
                static const std::string tileKeys = TileKeys();
                if (keys.size() > tileKeys.size())
                    ThrowTiledError(map.file, LayerWhere(layer), "data",
                                    "more than " + std::to_string(tileKeys.size()) + " different tiles in one layer");
                it->second = tileKeys[keys.size() - 1];
                const std::string sprite = std::string(TiledLevel::TILES) + "#" + info.name;
                json entry = sprite;
                if (ref.flippedX || ref.flippedY) entry = {{"sprite", sprite}, {"flipX", ref.flippedX}, {"flipY", ref.flippedY}};
                tiles[std::string(1, it->second)] = entry;
            }
            rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = it->second;
            if (ground && info.solid) solid.SetSolid(c, layer.height - 1 - r);
        }
    json tileMap = {{"type", "TileMap"}, {"sortingOrder", sortingOrder}, {"tiles", tiles}, {"rows", rows}};
    AddDrawingSettings(map, layer, tileMap);
    json object = {{"name", layer.name},
                   {"components", json::array({tileMap, {{"type", "TilemapThemeSetter"}, {"CurrentPlatformThemeDef", TiledLevel::PLATFORMS}}})}};
    engine::Vec2 shift = LayerShift(map, layer);
    if (offsetFrom)
        shift = shift + engine::Vec2{static_cast<float>(offsetFrom->offsetX / map.tileWidth), static_cast<float>(-offsetFrom->offsetY / map.tileHeight)};
    if (shift.x != 0 || shift.y != 0) object["position"] = {shift.x, shift.y};
    if (ground && HasParallax(layer))
        ThrowTiledError(map.file, LayerWhere(layer), "parallaxx",
                        "the ground cannot scroll against the camera: give parallax to a layer that only draws");
    if (ground) {
        // The same boxes AddTileColliders makes: merged, so no seam between tiles catches a character.
        object["layer"] = GROUND_PHYSICS_LAYER;
        for (const engine::CellBox& box : engine::MergeSolidCells(solid))
            object["components"].push_back({{"type", "BoxCollider2D"},
                                             {"size", {box.width, box.height}},
                                             {"offset", {box.x + box.width * 0.5, box.y + box.height * 0.5}}});
    }
    return object;
}

// Where an object stands in the level: a tile object at the bottom centre of its tile (where the
// door's and characters' feet are), or at its centre when its tileset aligns objects by the centre
// (the object icons); a rectangle or ellipse at its centre, a point where it is; y turned upwards
// from the map's bottom edge, pixels to units.
engine::Vec2 GamePosition(const TiledMap& map, const TiledObject& o) {
    double x = o.x + o.width / 2;
    double y = o.y + o.height / 2;
    if (o.gid != 0) {
        const engine::TiledTileset& tileset = *map.Resolve(o.gid).tileset;
        const bool centred = tileset.alignX == 0.5 && tileset.alignY == 0.5;
        x = o.x + (0.5 - tileset.alignX) * o.width;
        y = o.y + ((centred ? 0.5 : 1.0) - tileset.alignY) * o.height;
    }
    return {static_cast<float>(x / map.tileWidth), static_cast<float>(map.height - y / map.tileHeight)};
}

// Every object of the map, for references between them; those on hidden layers are not in the level.
struct MapObjects {
    std::map<int, const TiledObject*> byTiledId;
    std::map<int, std::string> hiddenLayerOf;
    std::map<std::string, const TiledObject*, std::less<>> byName;

    // The instance and the references to it must carry the same id, so both sides call this.
    // Unnamed object 7 becomes "object7".
    static std::string IdOf(const TiledObject& o) { return o.name.empty() ? "object" + std::to_string(o.id) : o.name; }
};

// What a component of this type makes of a field's value, asked of a fresh one over just that field:
// a field it ignores is left unread; one it reads either loads or fails with its own complaint.
enum class FieldProbe { Ignored, Refused, Accepted };

FieldProbe ProbeField(engine::EngineContext& context, const engine::Component& component, const std::string& field,
                      const json& value) {
    std::unique_ptr<engine::Component> probe = engine::ComponentRegistry::Create(engine::ComponentRegistry::NameOf(component));
    if (!probe) return FieldProbe::Ignored;
    engine::SceneObject scratch(nullptr, "probe");
    engine::Component& c = scratch.AddComponent(std::move(probe));
    const json fieldJson = {{field, value}};
    engine::Fields fields(fieldJson, "", "probe", &scratch, &scratch, nullptr, &context);
    try {
        c.ReadFields(fields);
    } catch (const engine::ContentError&) {
        return FieldProbe::Refused;
    }
    try {
        fields.CheckAllRead();
    } catch (const engine::ContentError&) {
        return FieldProbe::Ignored;
    }
    return FieldProbe::Accepted;
}

bool ReadsField(engine::EngineContext& context, const engine::Component& component, const std::string& field,
                const json& value) {
    return ProbeField(context, component, field, value) != FieldProbe::Ignored;
}

// The ways an object property can set a field: a reference to the object picked, or, for a
// mover's stop, the place where that object stands ([x, y], or its height alone).
std::vector<json> PickedObjectValues(const TiledMap& map, const json& reference, const MapObjects& objects) {
    std::vector<json> values = {reference};
    if (!reference.is_object()) return values;
    for (const auto& [id, object] : objects.byTiledId)
        if (MapObjects::IdOf(*object) == reference["id"]) {
            const engine::Vec2 at = GamePosition(map, *object);
            values.push_back({at.x, at.y});
            values.push_back(at.y);
        }
    return values;
}

// A class property of the project's type ActionList: its numbered calls, each an Action with a
// target picked with the object picker and an operation, as the game's action list.
json ActionClassValue(const TiledMap& map, const TiledObject& o, const engine::TiledProperty& p, const MapObjects& objects) {
    std::vector<std::pair<int, json>> calls;
    for (const auto& [slot, action] : p.value.items()) {
        if (!action.is_object()) return p.value;
        const json target = action.value("target", json(0));
        const json operation = action.value("operation", json(""));
        if (!target.is_number_integer() || !operation.is_string())
            ThrowTiledError(map.file, ObjectWhere(o), p.name + "." + slot, "expected an Action: a target object and an operation");
        if (target.get<int>() == 0 && operation.get<std::string>().empty()) continue;
        auto it = objects.byTiledId.find(target.get<int>());
        if (it == objects.byTiledId.end())
            ThrowTiledError(map.file, ObjectWhere(o), p.name + "." + slot,
                            "refers to object " + target.dump() + ", which the map does not have");
        const int order = std::all_of(slot.begin(), slot.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
                                  !slot.empty() && slot.size() < 9
                              ? std::stoi(slot)
                              : 0;
        calls.emplace_back(order, json{{"target", {{"id", MapObjects::IdOf(*it->second)}}}, {"operation", operation}});
    }
    std::stable_sort(calls.begin(), calls.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    json list = json::array();
    for (auto& [order, call] : calls) list.push_back(std::move(call));
    return list;
}

// An action list written as JSON text: targets name map objects, turned into references by id.
json ActionListValue(const TiledMap& map, const TiledObject& o, const std::string& property, json list,
                     const MapObjects& objects) {
    // JSON that is not a list passes through unchanged, as do list entries without a text target.
    if (!list.is_array()) return list;
    for (size_t i = 0; i < list.size(); ++i) {
        json& action = list[i];
        if (!action.is_object() || !action.contains("target") || !action["target"].is_string()) continue;
        const std::string target = action["target"].get<std::string>();
        if (!objects.byName.count(target))
            ThrowTiledError(map.file, ObjectWhere(o), property,
                            "action " + std::to_string(i) + " names the object '" + target + "', which the map does not have");
        // The target "lift" becomes {"id": "lift"}. That is the id IdOf gives a named object, so
        // the name itself can serve as the reference; an unnamed object cannot be a target.
        action["target"] = {{"id", target}};
    }
    return list;
}

json PropertyValue(const TiledMap& map, const TiledObject& o, const engine::TiledProperty& p, const MapObjects& objects) {
    if (p.type == "object") {
        if (!p.value.is_number_integer()) ThrowTiledError(map.file, ObjectWhere(o), p.name, "expected an object id");
        // Ids are whole numbers the map's own objects carry, from 0 (none) to a million.
        constexpr engine::Range OBJECT_IDS{0, 1'000'000};
        if (!OBJECT_IDS.Contains(p.value.get<double>()))
            ThrowTiledError(map.file, ObjectWhere(o), p.name, OBJECT_IDS.OutOfRange(p.value.dump()));
        const int id = p.value.get<int>();
        if (id == 0) return nullptr;
        auto it = objects.byTiledId.find(id);
        if (auto hidden = objects.hiddenLayerOf.find(id); hidden != objects.hiddenLayerOf.end())
            ThrowTiledError(map.file, ObjectWhere(o), p.name,
                            "refers to object " + std::to_string(id) + ", which is on the hidden layer '" + hidden->second +
                                "' and so not in the level");
        if (it == objects.byTiledId.end())
            ThrowTiledError(map.file, ObjectWhere(o), p.name, "refers to object " + std::to_string(id) + ", which the map does not have");
        return {{"id", MapObjects::IdOf(*it->second)}};
    }
    if (p.type == "class" && p.value.is_object()) return ActionClassValue(map, o, p, objects);
    if (p.type == "color") {
        // Tiled's "#aarrggbb" in the game's own "#rrggbbaa"; a colour left unset leaves the field alone.
        if (p.value.is_string() && p.value.get_ref<const std::string&>().empty()) return nullptr;
        const std::optional<engine::Color> c = p.value.is_string() ? engine::ParseTiledColor(p.value.get<std::string>()) : std::nullopt;
        if (!c) ThrowTiledError(map.file, ObjectWhere(o), p.name, "expected a colour \"#aarrggbb\" or \"#rrggbb\"");
        return engine::ColorText(*c);
    }
    if (p.type == "file" && p.value.is_string())
        return engine::ResolveContentPath(map.file, p.value.get<std::string>(), ObjectWhere(o), p.name);
    if (p.type == "string" && p.value.is_string()) {
        const std::string& text = p.value.get_ref<const std::string&>();
        const size_t start = text.find_first_not_of(" \t\r\n");
        if (start != std::string::npos && (text[start] == '[' || text[start] == '{')) {
            engine::JsonProblem problem;
            std::optional<json> parsed = engine::ParseJsonText(text, problem);
            if (!parsed) ThrowTiledError(map.file, ObjectWhere(o), p.name, "the JSON text does not read: " + problem.message);
            return ActionListValue(map, o, p.name, std::move(*parsed), objects);
        }
    }
    return p.value;
}

// An object's custom properties as overrides of its template's components. "Component.Field" names
// the component; a plain "Field" goes to the first component of the template's root that reads it.
json ComponentOverrides(engine::EngineContext& context, const TiledMap& map, const TiledObject& o,
                        const engine::ObjectTemplate& objectTemplate, const MapObjects& objects) {
    const auto& components = objectTemplate.Root().Components();
    std::vector<json> entries(components.size());
    for (const engine::TiledProperty& p : o.properties) {
        const json value = PropertyValue(map, o, p, objects);
        if (p.type == "color" && value.is_null()) continue;
        std::string type, field = p.name;
        if (const size_t dot = p.name.find('.'); dot != std::string::npos) {
            type = p.name.substr(0, dot);
            field = p.name.substr(dot + 1);
        }
        size_t chosen = components.size();
        json chosenValue = value;
        // An object picked for a field: the first way of setting it that a component takes.
        if (p.type == "object")
            for (size_t i = 0; i < components.size() && chosen == components.size(); ++i) {
                if (!type.empty() && engine::ComponentRegistry::NameOf(*components[i]) != type) continue;
                for (const json& candidate : PickedObjectValues(map, value, objects))
                    if (chosen == components.size() && ProbeField(context, *components[i], field, candidate) == FieldProbe::Accepted) {
                        chosen = i;
                        chosenValue = candidate;
                    }
            }
        // No object picked for a stop: the object's own default stands.
        if (p.type == "object" && value.is_null() && chosen == components.size()) continue;
        for (size_t i = 0; i < components.size() && chosen == components.size(); ++i) {
            if (!type.empty() && engine::ComponentRegistry::NameOf(*components[i]) != type) continue;
            if (ReadsField(context, *components[i], field, value)) chosen = i;
        }
        if (chosen == components.size())
            ThrowTiledError(map.file, ObjectWhere(o), p.name,
                            type.empty() ? "no component of '" + objectTemplate.File() + "' has this field"
                                         : "'" + objectTemplate.File() + "' has no " + type + " with the field '" + field + "'");
        json& entry = entries[chosen];
        if (entry.is_null()) {
            const std::string name = engine::ComponentRegistry::NameOf(*components[chosen]);
            entry = {{"type", name}};
            int index = 0;
            for (size_t i = 0; i < chosen; ++i) index += engine::ComponentRegistry::NameOf(*components[i]) == name;
            int count = index;
            for (size_t i = chosen; i < components.size(); ++i) count += engine::ComponentRegistry::NameOf(*components[i]) == name;
            if (count > 1) entry["index"] = index;
        }
        entry[field] = chosenValue;
    }
    json overrides = json::array();
    for (json& entry : entries)
        if (!entry.is_null()) overrides.push_back(std::move(entry));
    return overrides;
}

// Every type an object may have: the spawn point and each object template.
std::vector<std::string> ObjectTypes() {
    std::vector<std::string> types = {LevelsManager::SPAWN_POINT_NAME};
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(engine::Content::Root() / TiledLevel::OBJECT_TEMPLATES, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".json") types.push_back(it->path().stem().string());
    std::sort(types.begin(), types.end());
    return types;
}

// The type becomes part of a file path, so slashes and dots are refused to keep the lookup inside
// the templates folder. The cast is needed because isalnum is undefined for negative char values.
bool IsPlainName(const std::string& type) {
    return !type.empty() && std::all_of(type.begin(), type.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

json ObjectInstance(engine::EngineContext& context, const TiledMap& map, const TiledObject& o, engine::Vec2 at,
                    const MapObjects& objects) {
    const std::string where = ObjectWhere(o);
    const std::string path = std::string(TiledLevel::OBJECT_TEMPLATES) + o.type + ".json";
    if (!IsPlainName(o.type) || !std::filesystem::is_regular_file(engine::Content::Resolve(path)))
        ThrowTiledError(map.file, where, "type",
                        "unknown object type '" + o.type + "': there is no " + path + engine::DidYouMean(o.type, ObjectTypes()));
    const engine::ObjectTemplate& objectTemplate = context.Templates().Load(path);
    json instance = {{"template", path},
                     {"name", o.name.empty() ? o.type : o.name},
                     {"id", MapObjects::IdOf(o)},
                     {"position", {at.x, at.y}}};
    if (!o.visible) instance["active"] = false;
    json overrides = ComponentOverrides(context, map, o, objectTemplate, objects);
    if (!overrides.empty()) instance["components"] = std::move(overrides);
    return instance;
}

void CheckInside(const TiledMap& map, const TiledObject& o, engine::Vec2 at) {
    if (at.x < 0 || at.x > map.width) ThrowTiledError(map.file, ObjectWhere(o), "x", "the object lies outside the map");
    if (at.y < 0 || at.y > map.height) ThrowTiledError(map.file, ObjectWhere(o), "y", "the object lies outside the map");
}

}  // namespace

json TiledLevel::Build(engine::EngineContext& context, const TiledMap& map) {
    if (map.tileWidth != map.tileHeight)
        ThrowTiledError(map.file, "map", "tilewidth",
                        "tiles are " + std::to_string(map.tileWidth) + "x" + std::to_string(map.tileHeight) +
                            " pixels; a level's tiles are square, one tile a game unit (Map > Map Properties > Tile Width and Tile Height)");

    bool blockY = true;
    if (const auto* p = engine::FindProperty(map.properties, "BlockY")) {
        if (!p->value.is_boolean()) ThrowTiledError(map.file, "map", "BlockY", "expected a bool property");
        blockY = p->value.get<bool>();
    }
    json levelDef = {{"type", "LevelDef"}, {"BlockY", blockY}};
    if (const auto* p = engine::FindProperty(map.properties, "Name")) {
        if (!p->value.is_string()) ThrowTiledError(map.file, "map", "Name", "expected a string property");
        levelDef["Name"] = p->value;
    }
    const std::string stem = std::filesystem::path(map.file).stem().string();
    json root = {{"name", stem}, {"components", json::array({levelDef})}, {"children", json::array()}};
    if (map.backgroundColor) root["components"].push_back({{"type", "LevelSky"}, {"Color", engine::ColorText(*map.backgroundColor)}});
    json& children = root["children"];

    MapObjects objects;
    for (const TiledLayer& layer : map.layers)
        for (const TiledObject& o : layer.objects) {
            if (!layer.visible) {
                objects.hiddenLayerOf[o.id] = layer.name;
                continue;
            }
            objects.byTiledId[o.id] = &o;
            if (!o.name.empty() && !objects.byName.emplace(o.name, &o).second)
                ThrowTiledError(map.file, ObjectWhere(o), "name", "two objects of the map have this name; references need it unique");
        }

    int sortingOrder = FIRST_SORTING_ORDER;
    bool aboveObjects = false;
    const TiledObject* spawnPoint = nullptr;
    bool hasDoor = false;
    const TiledObject* hiddenDoor = nullptr;   // a hidden object is inactive: nobody could walk in
    for (const TiledLayer& layer : map.layers) {
        if (!layer.visible) continue;   // hidden in Tiled: not drawn, not solid, its objects not in the level
        if (layer.kind == TiledLayer::Kind::Image) {
            if (!layer.image.empty()) children.push_back(ImageLayerObject(map, layer, sortingOrder++));
            continue;
        }
        if (layer.kind == TiledLayer::Kind::Tiles) {
            children.push_back(TileLayerObject(map, layer, sortingOrder++));
            continue;
        }
        if (!aboveObjects) sortingOrder = FIRST_FOREGROUND_ORDER;
        aboveObjects = true;
        if (HasParallax(layer))
            ThrowTiledError(map.file, LayerWhere(layer), "parallaxx",
                            "objects cannot scroll against the camera, they are where the characters meet them: "
                            "set the layer's parallax factors to 1");
        const engine::Vec2 shift = LayerShift(map, layer);
        for (const TiledObject& o : layer.objects) {
            if (o.type.empty()) ThrowTiledError(map.file, ObjectWhere(o), "type", "the object has no type (or class)");
            if (o.rotation != 0) ThrowTiledError(map.file, ObjectWhere(o), "rotation", "rotated objects are not supported");
            if (!o.outline.empty())
                ThrowTiledError(map.file, ObjectWhere(o), o.outline,
                                "a " + o.outline + " has no shape in the level: an object stands at one point and its type gives it "
                                "its body; place it as a point, a rectangle or a tile (a trigger area's size is its BoxCollider2D.size)");
            const engine::Vec2 at = GamePosition(map, o) + shift;
            CheckInside(map, o, at);
            if (o.type == LevelsManager::SPAWN_POINT_NAME) {
                if (spawnPoint) ThrowTiledError(map.file, ObjectWhere(o), "type", "the map has a second spawn point");
                spawnPoint = &o;
                children.push_back({{"name", LevelsManager::SPAWN_POINT_NAME}, {"position", {at.x, at.y}}});
                continue;
            }
            if (o.type == DOOR_TYPE) {
                hasDoor |= o.visible;
                if (!o.visible && !hiddenDoor) hiddenDoor = &o;
            }
            children.push_back(ObjectInstance(context, map, o, at, objects));
        }
    }
    if (!spawnPoint)
        ThrowTiledError(map.file, "map", "objects", "the map has no spawn point: an object of type \"SpawnPoint\"");
    if (!hasDoor && hiddenDoor)
        ThrowTiledError(map.file, ObjectWhere(*hiddenDoor), "visible",
                        "the map's door is hidden, so no one could walk in; show it in Tiled or add a visible door");
    if (!hasDoor) ThrowTiledError(map.file, "map", "objects", "the map has no door: an object of type \"Door\"");
    return root;
}

json TiledLevel::Read(engine::EngineContext& context, std::string_view file) {
    return Build(context, TiledMap::Read(file, &context.Cache<engine::TiledTilesetCache>()));
}

bool TiledLevel::IsTiledExport(std::string_view file) {
    for (const char* extension : TILED_EXPORTS)
        if (file.ends_with(extension)) return true;
    return false;
}

void TiledLevel::RegisterReader() {
    engine::TemplateLibrary::RegisterReader(".tmj", &TiledLevel::Read);
    engine::TemplateLibrary::RegisterReader(".tmx", &TiledLevel::Read);
    // Tiled saves JSON maps as .json too: told from the game's own templates by what they say they are.
    engine::TemplateLibrary::RegisterReader(".json", [](engine::EngineContext& context, std::string_view file) {
        json read = engine::Content::ReadJson(file);
        if (read.is_object() && read.contains("type") && read["type"] == "map") return Build(context, TiledMap::FromJson(read, std::string(file)));
        return read;
    });
    for (const char* extension : TILED_EXPORTS)
        engine::TemplateLibrary::RegisterReader(extension, [](engine::EngineContext&, std::string_view file) -> json {
            const std::string stem = std::filesystem::path(file).replace_extension().generic_string();
            throw engine::ContentError(std::string(file), "", "",
                                       "Tiled exports this format for other programs, the game cannot read it: save the map as " +
                                           stem + ".tmx (File > Save As, Tiled map files) or " + stem + ".tmj (JSON map files)");
        });
}

}  // namespace tagalong
