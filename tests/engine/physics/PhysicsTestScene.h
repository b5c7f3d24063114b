#pragma once
// A scene with a real physics world and helpers to build bodies and colliders in it. Copy it, or
// include it from tests elsewhere: the world must exist before the first collider or body.
// Fields set on a collider or body after it entered the world reach Box2D at the next step or
// at world.SyncTransforms(); the helpers set them while the object is still inactive.
#include <cctype>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace physics_test {

struct PhysicsTestScene {
    engine::VirtualClock clock;
    engine::Scene scene{clock};
    engine::PhysicsWorld& world = scene.AddSystem<engine::PhysicsWorld>();

    // A static box collider (no body), e.g. a floor or a wall.
    engine::SceneObject& StaticBox(const std::string& name, engine::Vec2 center, engine::Vec2 size, int layer = 0,
                                   bool trigger = false) {
        engine::SceneObject& o = Object(name, center, layer);
        o.SetActive(false);   // fields first, then into the world
        auto& box = o.AddComponent<engine::BoxCollider2D>();
        box.size = size;
        box.isTrigger = trigger;
        o.SetActive(true);
        return o;
    }

    // A body with one box collider and its rotation locked, set up before it enters the world.
    engine::Rigidbody2D& BoxBody(const std::string& name, engine::Vec2 center, engine::Vec2 size,
                                 engine::BodyType type = engine::BodyType::Dynamic, int layer = 0) {
        engine::SceneObject& o = Object(name, center, layer);
        o.SetActive(false);
        auto& body = o.AddComponent<engine::Rigidbody2D>();
        body.bodyType = type;
        body.fixedRotation = true;
        o.AddComponent<engine::BoxCollider2D>().size = size;
        o.SetActive(true);
        return body;
    }

    engine::SceneObject& Object(const std::string& name, engine::Vec2 position, int layer = 0) {
        engine::SceneObject& o = scene.CreateObject(name);
        o.SetPosition(engine::Vec3(position));
        o.SetLayer(layer);
        return o;
    }

    // One physics step as the frame loop runs it: starts, physics callbacks, world step, triggers.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            scene.RunStarts();
            scene.RunPhysicsStep();
        }
    }
    // The end of the frame: destruction requested during it completes here.
    void EndFrame() { scene.RunEndOfFrame(); }
};

inline // "static trigger" -> "static_trigger": the case's description as its test name.
std::string CaseName(std::string what) {
    for (char& ch : what)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return what;
}

}  // namespace physics_test
