#include "MechanismsTestWorld.h"

#include <gtest/gtest.h>

#include "engine/scene/EngineContext.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/tween/Tweens.h"
#include "mechanisms/RegisterMechanisms.h"

namespace tagalong::testing {

MechanismsTestWorld::MechanismsTestWorld() {
    engine::RegisterPhysicsComponents();
    RegisterMechanismsComponents();
    engine::Tweens::Of(scene).SetDefaultUpdate(engine::TweenUpdate::PhysicsStep);
}

MechanismsTestWorld::~MechanismsTestWorld() = default;

engine::SceneObject& MechanismsTestWorld::Build(const std::string& json) {
    _templates.push_back(std::make_unique<engine::ObjectTemplate>(nlohmann::json::parse(json), "level.json", scene.Context()));
    return scene.Instantiate(*_templates.back());
}

engine::SceneObject& MechanismsTestWorld::Find(engine::SceneObject& level, const std::string& path) const {
    engine::SceneObject* found = level.FindChild(path);
    if (!found) ADD_FAILURE() << "no object " << path;
    return *found;
}

}  // namespace tagalong::testing
