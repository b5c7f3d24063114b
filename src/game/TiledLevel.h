#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
class EngineContext;
class TiledMap;
}

namespace tagalong {

// Levels made in Tiled (.tmx, .tmj, or .json holding a Tiled map): the map read as a level
// template's JSON. The rules a map follows (docs/levels.md): square tiles, one a game unit, named
// after the platform tiles; a tile layer "Ground" whose tiles are solid; objects whose type names a
// template in templates/objects/, their custom properties setting that template's fields; one
// "SpawnPoint" and a "Door"; the map properties "BlockY" and "Name". Hidden layers are left out.
class TiledLevel {
public:
    static constexpr const char* OBJECT_TEMPLATES = "templates/objects/";
    static constexpr const char* TILES = "art/tiles_default.json";   // the tiles a level is painted with
    static constexpr const char* PLATFORMS = "defs/themes/default/platforms.json";   // the same tiles as a theme table

    // Throws a ContentError naming the file, the layer or object and the field. The object
    // templates the map places are loaded into `context`.
    static nlohmann::json Build(engine::EngineContext& context, const engine::TiledMap& map);
    static nlohmann::json Read(engine::EngineContext& context, std::string_view file);
    // The names of what Tiled exports for other programs (File > Export As); a level named so is
    // refused with what to save it as.
    static constexpr const char* TILED_EXPORTS[] = {".lua", ".js", ".gmx", ".yy", ".csv"};
    static bool IsTiledExport(std::string_view file);
    // Makes maps loadable wherever a template path is: the catalogue, template instances.
    static void RegisterReader();
};

}  // namespace tagalong
