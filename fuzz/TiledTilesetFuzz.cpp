// A tileset file (.tsj) under a small playable map that paints with its first tiles: the tileset is
// read, its tiles resolved, and the level built.
#include <nlohmann/json.hpp>

#include "TiledFuzzSupport.h"

namespace {

using nlohmann::json;

json MapOnTheTileset() {
    return {{"type", "map"}, {"orientation", "orthogonal"}, {"width", 4}, {"height", 3}, {"tilewidth", 16},
            {"tileheight", 16}, {"tilesets", json::array({{{"firstgid", 1}, {"source", "fuzz.tsj"}}})},
            {"layers", json::array({{{"name", "Ground"}, {"type", "tilelayer"}, {"width", 4}, {"height", 3},
                                     {"data", {0, 0, 0, 0, 0, 0, 0, 2, 1, 1, 1, 1}}},
                                    {{"name", "Objects"}, {"type", "objectgroup"},
                                     {"objects", json::array({fuzz::MapPoint(1, "SpawnPoint", 8, 24), fuzz::MapPoint(2, "Key", 32, 24),
                                                              fuzz::MapPoint(3, "Door", 56, 32)})}}})}};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartWithContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const json map = MapOnTheTileset();
    fuzz::WriteFile(engine::Content::Resolve("levels/fuzz.tsj"), data, size);
    fuzz::Run([&] {
        const std::string file = "levels/fuzz-tileset.tmj";
        fuzz::BuildLevel(engine::TiledMap::FromJson(map, file), file);
    });
    return 0;
}
