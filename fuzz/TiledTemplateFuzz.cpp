// An object template (.tx in XML or .tj in JSON, told apart by its content) placed twice in a small
// playable map, once as it is and once with its name and a property overridden: the template is
// read, merged with each instance and the level built.
#include <nlohmann/json.hpp>

#include "TiledFuzzSupport.h"

namespace {

using nlohmann::json;

json MapOfInstances() {
    return {{"type", "map"}, {"orientation", "orthogonal"}, {"width", 4}, {"height", 3}, {"tilewidth", 16},
            {"tileheight", 16}, {"tilesets", json::array({{{"firstgid", 1}, {"source", "tiles.tsj"}}})},
            {"layers", json::array({{{"name", "Ground"}, {"type", "tilelayer"}, {"width", 4}, {"height", 3},
                                     {"data", {0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 3, 3}}},
                                    {{"name", "Objects"}, {"type", "objectgroup"},
                                     {"objects", json::array({fuzz::MapPoint(1, "SpawnPoint", 8, 24), fuzz::MapPoint(2, "Door", 56, 32),
                                                              {{"id", 3}, {"template", "fuzz.tx"}, {"x", 24}, {"y", 8}},
                                                              {{"id", 4}, {"template", "fuzz.tx"}, {"name", "Other"}, {"x", 40}, {"y", 8},
                                                               {"properties", json::array({{{"name", "sortingOrder"}, {"type", "int"}, {"value", 3}}})}}})}}})}};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartWithContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const json map = MapOfInstances();
    fuzz::WriteFile(engine::Content::Resolve("levels/fuzz.tx"), data, size);
    fuzz::Run([&] {
        const std::string file = "levels/fuzz-instances.tmj";
        fuzz::BuildLevel(engine::TiledMap::FromJson(map, file), file);
    });
    return 0;
}
