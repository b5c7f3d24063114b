#include "engine/tiled/TiledXml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/math/NumberText.h"
#include "engine/scene/Content.h"
#include "engine/tiled/TiledMap.h"

namespace engine {
namespace {

using nlohmann::json;

// How Tiled writes each attribute it gives a number or a flag; every other attribute is text.
enum class XmlValue { Text, Number, Flag };

XmlValue ValueKindOf(std::string_view attribute) {
    static constexpr const char* NUMBERS[] = {"width", "height", "tilewidth", "tileheight", "id", "firstgid", "tilecount",
                                              "columns", "spacing", "margin", "x", "y", "rotation", "gid", "opacity",
                                              "offsetx", "offsety", "parallaxx", "parallaxy", "parallaxoriginx",
                                              "parallaxoriginy", "imagewidth", "imageheight"};
    static constexpr const char* FLAGS[] = {"infinite", "visible", "repeatx", "repeaty"};
    for (const char* n : NUMBERS)
        if (attribute == n) return XmlValue::Number;
    for (const char* f : FLAGS)
        if (attribute == f) return XmlValue::Flag;
    return XmlValue::Text;
}

// A whole number stays whole (an id, a size), so the reader's checks for whole numbers see it as one.
std::optional<json> XmlNumber(std::string_view text) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    int64_t whole = 0;
    if (auto [p, ec] = std::from_chars(begin, end, whole); ec == std::errc() && p == end) return json(whole);
    double number = 0;
    if (NumberText::Parse(text, number) && std::isfinite(number)) return json(number);
    return std::nullopt;
}

class XmlReader {
public:
    explicit XmlReader(const std::string& file) : _file(file) {}

    // The attributes of an element as JSON members, each in the form Tiled's JSON gives it.
    void Attributes(const pugi::xml_node& node, json& out, const std::string& where) const {
        for (const pugi::xml_attribute& a : node.attributes()) {
            const std::string name = a.name();
            const std::string_view value = a.value();
            switch (ValueKindOf(name)) {
            case XmlValue::Text:
                out[name] = std::string(value);
                break;
            case XmlValue::Number: {
                std::optional<json> number = XmlNumber(value);
                if (!number) ThrowTiledError(_file, where, name, "expected a number, not '" + std::string(value) + "'");
                out[name] = std::move(*number);
                break;
            }
            case XmlValue::Flag:
                if (value != "0" && value != "1") ThrowTiledError(_file, where, name, "expected 0 or 1, not '" + std::string(value) + "'");
                out[name] = value == "1";
                break;
            }
        }
    }

    json Properties(const pugi::xml_node& owner, const std::string& where) const {
        json list = json::array();
        for (const pugi::xml_node& p : owner.child("properties").children("property")) {
            const std::string name = p.attribute("name").value();
            const std::string type = p.attribute("type") ? p.attribute("type").value() : "string";
            json entry = {{"name", name}, {"type", type}};
            if (p.attribute("propertytype")) entry["propertytype"] = p.attribute("propertytype").value();
            // A string of several lines is the element's text rather than its value attribute.
            const std::string text = p.attribute("value") ? p.attribute("value").value() : p.child_value();
            if (type == "class") {
                json members = json::object();
                for (const json& member : Properties(p, where)) members[member["name"].get<std::string>()] = member["value"];
                entry["value"] = std::move(members);
            } else if (type == "int" || type == "object" || type == "float") {
                std::optional<json> number = XmlNumber(text);
                if (!number || (type != "float" && !number->is_number_integer()))
                    ThrowTiledError(_file, where, name, (type == "float" ? "expected a number, not '" : "expected a whole number, not '") + text + "'");
                entry["value"] = std::move(*number);
            } else if (type == "bool") {
                if (text != "true" && text != "false") ThrowTiledError(_file, where, name, "expected true or false, not '" + text + "'");
                entry["value"] = text == "true";
            } else {
                entry["value"] = text;
            }
            list.push_back(std::move(entry));
        }
        return list;
    }

    json Object(const pugi::xml_node& node) const {
        const std::string where = "object (id " + std::string(node.attribute("id").value()) + ")";
        json object = json::object();
        Attributes(node, object, where);
        if (node.child("properties")) object["properties"] = Properties(node, where);
        if (node.child("point")) object["point"] = true;
        if (node.child("ellipse")) object["ellipse"] = true;
        // Only that it is one: the game refuses these shapes, so their points are never read.
        for (const char* outline : {"polygon", "polyline"})
            if (node.child(outline)) object[outline] = json::array();
        return object;
    }

    json Tileset(const pugi::xml_node& node) const {
        const std::string where = "tileset '" + std::string(node.attribute("name").value()) + "'";
        json tileset = json::object();
        Attributes(node, tileset, where);
        if (const pugi::xml_node image = node.child("image")) tileset["image"] = image.attribute("source").value();
        if (const pugi::xml_node offset = node.child("tileoffset")) {
            json xy = json::object();
            Attributes(offset, xy, where + ": tileoffset");
            tileset["tileoffset"] = std::move(xy);
        }
        if (node.child("properties")) tileset["properties"] = Properties(node, where);
        json tiles = json::array();
        for (const pugi::xml_node& t : node.children("tile")) {
            json tile = json::object();
            Attributes(t, tile, where + ": tile " + t.attribute("id").value());
            if (t.child("properties")) tile["properties"] = Properties(t, where + ": tile " + t.attribute("id").value());
            if (const pugi::xml_node image = t.child("image")) tile["image"] = image.attribute("source").value();
            tiles.push_back(std::move(tile));
        }
        if (!tiles.empty()) tileset["tiles"] = std::move(tiles);
        return tileset;
    }

    json Layers(const pugi::xml_node& parent, int depth) const {
        json layers = json::array();
        for (const pugi::xml_node& node : parent.children()) {
            const std::string element = node.name();
            const std::string where = "layer '" + std::string(node.attribute("name").value()) + "'";
            json layer = json::object();
            if (element == "layer") {
                layer["type"] = "tilelayer";
                TileData(node.child("data"), layer, where);
            } else if (element == "objectgroup") {
                layer["type"] = "objectgroup";
                json objects = json::array();
                for (const pugi::xml_node& o : node.children("object")) objects.push_back(Object(o));
                layer["objects"] = std::move(objects);
            } else if (element == "imagelayer") {
                layer["type"] = "imagelayer";
                if (const pugi::xml_node image = node.child("image")) {
                    layer["image"] = image.attribute("source").value();
                    // TMX writes the colour without its '#'.
                    if (const std::string trans = image.attribute("trans").value(); !trans.empty()) layer["transparentcolor"] = "#" + trans;
                }
            } else if (element == "group") {
                if (depth >= TiledMap::MAX_GROUP_DEPTH)
                    ThrowTiledError(_file, where, "layers", "groups nest more than " + std::to_string(TiledMap::MAX_GROUP_DEPTH) + " deep");
                layer["type"] = "group";
                layer["layers"] = Layers(node, depth + 1);
            } else {
                continue;   // the map's own properties, tilesets and editor settings
            }
            Attributes(node, layer, where);
            if (node.child("properties")) layer["properties"] = Properties(node, where);
            layers.push_back(std::move(layer));
        }
        return layers;
    }

    json Map(const pugi::xml_node& node) const {
        json map = {{"type", "map"}};
        Attributes(node, map, "map");
        map["properties"] = Properties(node, "map");
        json tilesets = json::array();
        for (const pugi::xml_node& t : node.children("tileset")) tilesets.push_back(Tileset(t));
        map["tilesets"] = std::move(tilesets);
        map["layers"] = Layers(node, 0);
        return map;
    }

    json Template(const pugi::xml_node& node) const {
        json out = {{"type", "template"}};
        if (const pugi::xml_node tileset = node.child("tileset")) out["tileset"] = Tileset(tileset);
        if (const pugi::xml_node object = node.child("object")) out["object"] = Object(object);
        return out;
    }

private:
    // <data> as the JSON layer has it: "encoding", "compression" and "data" the encoded text, or,
    // without an encoding, one <tile gid> element a cell, as a list of ids.
    void TileData(const pugi::xml_node& data, json& layer, const std::string& where) const {
        if (!data) return;
        if (data.child("chunk")) {
            layer["chunks"] = json::array();
            return;
        }
        const std::string encoding = data.attribute("encoding").value();
        if (!encoding.empty()) {
            layer["encoding"] = encoding;
            if (data.attribute("compression")) layer["compression"] = data.attribute("compression").value();
            layer["data"] = data.child_value();
            return;
        }
        if (data.attribute("compression")) ThrowTiledError(_file, where, "compression", "tiles written as XML elements are never compressed");
        json gids = json::array();
        for (const pugi::xml_node& tile : data.children("tile")) {
            const char* gid = tile.attribute("gid").value();
            std::optional<json> id = *gid ? XmlNumber(gid) : json(0);
            if (!id || !id->is_number_integer()) ThrowTiledError(_file, where, "data", "the tile gid '" + std::string(gid) + "' is not a tile id");
            gids.push_back(std::move(*id));
        }
        layer["data"] = std::move(gids);
    }

    const std::string& _file;
};

}  // namespace

json TiledXmlToJson(std::string_view text, const std::string& file) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        const auto offset = static_cast<size_t>(std::clamp<ptrdiff_t>(parsed.offset, 0, static_cast<ptrdiff_t>(text.size())));
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(offset), '\n');
        ThrowTiledError(file, "", "", "the XML does not read: " + std::string(parsed.description()) + " at line " + std::to_string(line));
    }
    const XmlReader reader(file);
    const pugi::xml_node root = document.document_element();
    const std::string element = root.name();
    if (element == "map") return reader.Map(root);
    if (element == "tileset") {
        json tileset = reader.Tileset(root);
        tileset["type"] = "tileset";
        return tileset;
    }
    if (element == "template") return reader.Template(root);
    ThrowTiledError(file, "", "", "expected a Tiled map, tileset or template (<map>, <tileset> or <template>), not <" + element + ">");
}

json ReadTiledFile(std::string_view file) {
    const std::string text = Content::ReadText(file, JSON_FILE_LIMIT);
    const size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (first != std::string::npos && text[first] == '<') return TiledXmlToJson(text, std::string(file));
    return Content::ParseJson(text, std::string(file));
}

}  // namespace engine
