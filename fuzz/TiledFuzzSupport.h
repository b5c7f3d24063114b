// What the Tiled targets share: the point objects of their small maps, and building the level a
// map describes the way the game does.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/tiled/TiledMap.h"
#include "game/TiledLevel.h"

namespace fuzz {

inline nlohmann::json MapPoint(int id, const char* type, double x, double y) {
    return {{"id", id}, {"name", type}, {"type", type}, {"point", true}, {"x", x}, {"y", y}};
}

inline void BuildLevel(const engine::TiledMap& map, const std::string& file) {
    const engine::ObjectTemplate level(tagalong::TiledLevel::Build(Loaded(), map), file, Loaded());
}

}  // namespace fuzz
