#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/scene/EngineContext.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/ObjectTemplate.h"

using namespace engine;
using physics_test::PhysicsTestScene;

TEST(PhysicsTemplates, BuildBodiesAndCollidersFromTheirAuthoredFields) {
    RegisterPhysicsComponents();
    PhysicsTestScene t;
    ObjectTemplate character(nlohmann::json::parse(R"({"name": "Hero", "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "fixedRotation": true, "gravityScale": 0.5, "mass": 2},
            {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.75, "offset": [0, 0.25]}],
        "children": [{"name": "Body", "components": [{"type": "BoxCollider2D", "size": [0.6, 1]}]}]})"),
                             "templates/hero.json", t.scene.Context());
    SceneObject& hero = t.scene.Instantiate(character, {4, 2, 0}, 0);
    auto* body = hero.GetComponent<Rigidbody2D>();
    auto* sensor = hero.GetComponent<CircleCollider2D>();
    auto* solid = hero.FindChild("Body")->GetComponent<BoxCollider2D>();
    ASSERT_TRUE(body && sensor && solid);
    EXPECT_EQ(body->bodyType, BodyType::Kinematic);
    EXPECT_TRUE(body->fixedRotation);
    EXPECT_FLOAT_EQ(body->gravityScale, 0.5f);
    EXPECT_FLOAT_EQ(body->mass, 2);
    EXPECT_TRUE(sensor->isTrigger);
    EXPECT_EQ(sensor->offset, Vec2(0, 0.25f));
    EXPECT_EQ(body->Position(), Vec2(4, 2));   // created where it was cloned
    EXPECT_EQ(solid->AttachedBody(), body);    // a child's collider is a shape of the body above it

    std::vector<Collider*> hits;
    t.world.OverlapCircle({4, 2.95f}, 0.01f, ~0u, hits);   // inside the raised circle, above the box
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], sensor);
}

namespace {
struct BadField {
    const char* component;
    const char* message;
};
}  // namespace

class BadPhysicsFields : public testing::TestWithParam<BadField> {};

TEST_P(BadPhysicsFields, NameTheFileObjectAndField) {
    engine::EngineContext context;
    RegisterPhysicsComponents();
    const std::string json = std::string(R"({"name": "Key", "components": [)") + GetParam().component + "]}";
    try {
        ObjectTemplate bad(nlohmann::json::parse(json), "templates/key.json", context);
        FAIL() << "accepted " << GetParam().component;
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, BadPhysicsFields,
    testing::Values(
        BadField{R"({"type": "BoxCollider2D", "size": [0, 1]})",
                 "templates/key.json: object 'Key': field 'size': expected a width and a height above 0"},
        BadField{R"({"type": "CircleCollider2D", "radius": -1})",
                 "templates/key.json: object 'Key': field 'radius': -1 is out of range (0 to 1000)"},
        BadField{R"({"type": "BoxCollider2D", "isTrigger": "yes"})",
                 "templates/key.json: object 'Key': field 'isTrigger': expected true or false"},
        BadField{R"({"type": "Rigidbody2D", "bodyType": "Floaty"})",
                 "templates/key.json: object 'Key': field 'bodyType': expected one of Dynamic, Kinematic, Static"},
        BadField{R"({"type": "Rigidbody2D", "mass": 0})",
                 "templates/key.json: object 'Key': field 'mass': expected a number above 0"}));
