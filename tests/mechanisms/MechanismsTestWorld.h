#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../characters/CharacterTestWorld.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"

namespace tagalong::testing {

// The character test world with the level mechanisms registered: a level is built from JSON as a
// level file would build it, and tweens that follow the default update run on physics steps, as
// the game sets them up.
class MechanismsTestWorld : public CharacterTestWorld {
public:
    MechanismsTestWorld();
    ~MechanismsTestWorld();

    engine::SceneObject& Build(const std::string& json);
    engine::SceneObject& Find(engine::SceneObject& level, const std::string& path) const;

private:
    std::vector<std::unique_ptr<engine::ObjectTemplate>> _templates;
};

}  // namespace tagalong::testing
