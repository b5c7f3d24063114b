#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// A Tiled file in XML (a .tmx map, a .tsx tileset or a .tx template) turned into the members Tiled
// writes for the same file in JSON, so that one reader gives both forms their meaning. Only what an
// element says is written: a template instance's missing attributes stay missing, to be taken from
// its template. Numbers that do not read and malformed XML are a ContentError naming `file`, the
// layer or object and the attribute.
nlohmann::json TiledXmlToJson(std::string_view text, const std::string& file);

// A Tiled file of the content folder in either form, told apart by its first character.
nlohmann::json ReadTiledFile(std::string_view file);

}  // namespace engine
