#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vec.h"

namespace engine {

class PhysicsWorld;

// The game's physics as authored in the content folder: the gravity vector, the named layers and
// the pairs of layers that pass through each other (every other pair collides).
//   {"gravity": [0, -9.81], "layers": ["Ground", "Characters"],
//    "ignoredCollisions": [["Characters", "Characters"]]}
struct PhysicsSettings {
    static constexpr const char* FILE = "config/physics.json";
    Vec2 gravity{0, -9.81f};
    std::vector<std::pair<int, int>> ignoredCollisions;   // by layer index

    // Names the file's layers, after the built-in ones and in the file's order. Bad content is a
    // ContentError naming the file and the field.
    static PhysicsSettings Load(std::string_view file = FILE);
    static PhysicsSettings Apply(const nlohmann::json& json, const std::string& file);

    // Sets the world's gravity and replaces its layer collision matrix.
    void ApplyTo(PhysicsWorld& world) const;
};

}  // namespace engine
