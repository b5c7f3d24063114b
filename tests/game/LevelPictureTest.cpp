#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "app/RegisterTypes.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/Content.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/LevelPicture.h"
#include "../e2e/ProgramRun.h"

using namespace tagalong;
using nlohmann::json;

namespace {

std::vector<std::string> CatalogueFiles() {
    const json manager = json::parse(ReadText(std::filesystem::path(TAGALONG_CONTENT_DIR) / "templates/managers/LevelsManager.json"));
    for (const auto& component : manager["components"])
        if (component["type"] == "LevelsManager") return component["Levels"].get<std::vector<std::string>>();
    return {};
}

// Global tile ids of the tiles that are no ground (the hanging undersides of ledges).
std::set<uint32_t> NotSolid(const json& map) {
    std::set<uint32_t> ids;
    for (const json& used : map["tilesets"]) {
        const json tileset = json::parse(ReadText(std::filesystem::path(TAGALONG_CONTENT_DIR) / "levels" / used["source"]));
        for (const json& tile : tileset.value("tiles", json::array()))
            for (const json& property : tile.value("properties", json::array()))
                if (property["name"] == "solid" && property["value"] == false) ids.insert(used["firstgid"].get<uint32_t>() + tile["id"].get<uint32_t>());
    }
    return ids;
}

// Whether a tile object of this global id stands at its tile's centre: its tileset aligns objects by
// the centre (the object icons).
bool AlignedByCentre(const json& map, uint32_t gid) {
    const json* holder = nullptr;
    for (const json& used : map["tilesets"])
        if (used["firstgid"].get<uint32_t>() <= gid && (!holder || used["firstgid"] > (*holder)["firstgid"])) holder = &used;
    if (!holder) return false;
    const json tileset = json::parse(ReadText(std::filesystem::path(TAGALONG_CONTENT_DIR) / "levels" / (*holder)["source"]));
    return tileset.value("objectalignment", "") == "center";
}

// What the picture should show, worked out from the map file itself rather than from the level
// template the game builds of it: a colour for every cell, top row first.
std::vector<std::string> Expected(const json& map) {
    const int width = map["width"], height = map["height"];
    const std::set<uint32_t> notSolid = NotSolid(map);
    std::vector<std::string> cells(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'));
    for (const json& layer : map["layers"]) {
        if (layer["type"] == "tilelayer" && layer["name"] == "Ground")
            for (int r = 0; r < height; ++r)
                for (int c = 0; c < width; ++c)
                    if (const uint32_t gid = layer["data"][static_cast<size_t>(r * width + c)].get<uint32_t>() & 0x0fffffffu;
                        gid != 0 && !notSolid.count(gid))
                        cells[static_cast<size_t>(r)][static_cast<size_t>(c)] = '#';
        if (layer["type"] != "objectgroup") continue;
        for (const json& o : layer["objects"]) {
            const std::string type = o.value("type", o.value("class", std::string()));
            // Tiled puts a tile object's x, y at its bottom left corner (or its centre, where its tileset
            // aligns by the centre), a rectangle's at its top left.
            const bool centred = o.contains("gid") && AlignedByCentre(map, o["gid"].get<uint32_t>() & 0x0fffffffu);
            const double x = o["x"].get<double>() + (centred ? 0.0 : o.value("width", 0.0) / 2);
            const double bottom = o.contains("gid") ? o["y"].get<double>() : o["y"].get<double>() + o.value("height", 0.0);
            const int column = static_cast<int>(std::floor(x / 16));
            if (type == "Key") {
                const double middle = centred ? bottom : o.contains("gid") ? bottom - 8 : bottom - o.value("height", 0.0) / 2;
                cells[static_cast<size_t>(std::floor(middle / 16))][static_cast<size_t>(column)] = 'k';
            } else if (type == "Door") {
                const int floorRow = static_cast<int>(std::lround(bottom / 16));   // the row under the door
                cells[static_cast<size_t>(floorRow - 1)][static_cast<size_t>(column)] = 'd';
                cells[static_cast<size_t>(floorRow - 2)][static_cast<size_t>(column)] = 'd';
            }
        }
    }
    return cells;
}

std::vector<std::string> Drawn(const engine::Texture& picture) {
    const std::map<uint32_t, char> keys = {{LevelPicture::SKY.Packed(), '.'},
                                           {LevelPicture::GROUND.Packed(), '#'},
                                           {LevelPicture::KEY.Packed(), 'k'},
                                           {LevelPicture::DOOR.Packed(), 'd'}};
    std::vector<std::string> rows;
    for (int y = 0; y < picture.Height(); ++y) {
        std::string row;
        for (int x = 0; x < picture.Width(); ++x) {
            const auto key = keys.find(picture.At(x, y).Packed());
            row += key == keys.end() ? '?' : key->second;
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

// Each catalogue level's picture, cell for cell, against its map: ground where the ground layer
// has a tile, each key in its cell and the door two cells high, the rest sky.
TEST(LevelPicture, EveryCataloguePictureShowsItsMapsGroundKeysAndDoorCellForCell) {
    engine::EngineContext context;
    engine::Content::SetRoot(TAGALONG_CONTENT_DIR);
    RegisterTypes();
    const std::vector<std::string> files = CatalogueFiles();
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const json map = json::parse(ReadText(std::filesystem::path(TAGALONG_CONTENT_DIR) / file));
        const LevelPicture picture(context.Templates().Load(file).Root());
        const std::vector<std::string> drawn = Drawn(picture.Texture());
        const std::vector<std::string> expected = Expected(map);
        std::string both;
        for (size_t r = 0; r < std::max(drawn.size(), expected.size()); ++r)
            both += (r < drawn.size() ? drawn[r] : "") + "   " + (r < expected.size() ? expected[r] : "") + "\n";
        EXPECT_EQ(drawn, expected) << "drawn, then the map's:\n" << both;
        EXPECT_EQ(picture.Sprite().rect.w, map["width"].get<int>());
        EXPECT_EQ(picture.Sprite().texture, &picture.Texture());
    }
}
