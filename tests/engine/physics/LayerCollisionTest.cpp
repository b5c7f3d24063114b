#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/Content.h"
#include "engine/scene/ContentError.h"

using namespace engine;
using physics_test::PhysicsTestScene;

namespace {
// Both numbers lie above 3 to 5, the layers that the game's own settings name.
constexpr int FLOOR_LAYER = 6;
constexpr int BODY_LAYER = 7;
}  // namespace

// The layer names are still process-wide: every test leaves them as it found them.
class LayerCollisions : public testing::Test {
protected:
    void TearDown() override { Layers::Reset(); }
};

TEST_F(LayerCollisions, MatrixIsSymmetricAndEveryPairCollidesUntilToldOtherwise) {
    PhysicsTestScene t;
    PhysicsWorld& world = t.world;
    EXPECT_TRUE(world.LayersCollide(FLOOR_LAYER, BODY_LAYER));
    EXPECT_EQ(world.CollisionMask(BODY_LAYER), ~0u);
    world.SetLayersCollide(FLOOR_LAYER, BODY_LAYER, false);
    EXPECT_FALSE(world.LayersCollide(BODY_LAYER, FLOOR_LAYER));
    EXPECT_EQ(world.CollisionMask(BODY_LAYER), ~Layers::Mask(FLOOR_LAYER));
    EXPECT_EQ(world.CollisionMask(FLOOR_LAYER), ~Layers::Mask(BODY_LAYER));
    EXPECT_FALSE(world.LayersCollide(-1, BODY_LAYER));
    EXPECT_EQ(world.CollisionMask(Layers::MAX), 0u);
    world.SetLayersCollide(BODY_LAYER, FLOOR_LAYER, true);
    EXPECT_EQ(world.CollisionMask(FLOOR_LAYER), ~0u);
}

TEST_F(LayerCollisions, BodyFallsThroughAFloorOnALayerItDoesNotCollideWith) {
    PhysicsTestScene t;
    t.StaticBox("Floor", {0, -0.5f}, {10, 1}, FLOOR_LAYER);
    Rigidbody2D& body = t.BoxBody("Crate", {0, 0.6f}, {1, 1}, BodyType::Dynamic, BODY_LAYER);
    t.Step(50);
    EXPECT_NEAR(body.Position().y, 0.5f, 0.01f);   // resting

    t.world.SetLayersCollide(FLOOR_LAYER, BODY_LAYER, false);   // takes effect for contacts already made
    t.Step(50);
    EXPECT_LT(body.Position().y, -1.f);
}

TEST_F(LayerCollisions, GameSettingsNameTheLayersAndWhatPassesThroughWhat) {
    Content::SetRoot(TAGALONG_CONTENT_DIR);
    const PhysicsSettings settings = PhysicsSettings::Load();
    const int ground = Layers::Find("Ground"), characters = Layers::Find("Characters"),
              interactive = Layers::Find("Interactive");
    EXPECT_EQ(ground, 3);   // right after the built-in layers, in the file's order
    EXPECT_EQ(characters, 4);
    EXPECT_EQ(interactive, 5);

    PhysicsTestScene t;
    t.world.SetGravity({0, 0});
    t.world.SetLayersCollide(characters, ground, false);   // replaced by the settings
    settings.ApplyTo(t.world);
    EXPECT_EQ(t.world.Gravity(), Vec2(0, -9.81f));
    EXPECT_TRUE(t.world.LayersCollide(characters, ground));
    EXPECT_TRUE(t.world.LayersCollide(characters, interactive));   // keys and doors see characters
    EXPECT_FALSE(t.world.LayersCollide(characters, characters));
    EXPECT_FALSE(t.world.LayersCollide(interactive, ground));
    EXPECT_TRUE(t.world.LayersCollide(characters, Layers::DEFAULT));
}

TEST_F(LayerCollisions, EachWorldHasItsOwnMatrix) {
    PhysicsTestScene first, second;
    first.StaticBox("Floor", {0, -0.5f}, {10, 1}, FLOOR_LAYER);
    second.StaticBox("Floor", {0, -0.5f}, {10, 1}, FLOOR_LAYER);
    Rigidbody2D& falls = first.BoxBody("Crate", {0, 0.6f}, {1, 1}, BodyType::Dynamic, BODY_LAYER);
    Rigidbody2D& rests = second.BoxBody("Crate", {0, 0.6f}, {1, 1}, BodyType::Dynamic, BODY_LAYER);
    first.world.SetLayersCollide(FLOOR_LAYER, BODY_LAYER, false);
    EXPECT_TRUE(second.world.LayersCollide(FLOOR_LAYER, BODY_LAYER));
    first.Step(50);
    second.Step(50);
    EXPECT_LT(falls.Position().y, -1.f);
    EXPECT_NEAR(rests.Position().y, 0.5f, 0.01f);
}

namespace {
struct BadSettings {
    const char* json;
    const char* field;   // the message must name it
};
}  // namespace

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from LayerCollisions.
class BadPhysicsSettings : public LayerCollisions, public testing::WithParamInterface<BadSettings> {};

TEST_P(BadPhysicsSettings, AreRejectedNamingTheFileAndField) {
    try {
        PhysicsSettings::Apply(nlohmann::json::parse(GetParam().json), "config/physics.json");
        FAIL() << "accepted " << GetParam().json;
    } catch (const ContentError& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.rfind("config/physics.json", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().field), std::string::npos) << message;
    }
}

// The misspelt 'gravty' must be refused and not skipped, or a typing error would silently leave
// gravity at its default. The Lava case uses a layer name that was never registered.
INSTANTIATE_TEST_SUITE_P(
    Physics, BadPhysicsSettings,
    testing::Values(BadSettings{R"({"layers": [1]})", "'layers[0]'"},
                    BadSettings{R"({"layers": [""]})", "'layers[0]'"},
                    BadSettings{R"({"ignoredCollisions": [["Default", "Lava"]]})", "unknown layer 'Lava'"},
                    BadSettings{R"({"ignoredCollisions": [["Default"]]})", "'ignoredCollisions[0]'"},
                    BadSettings{R"({"ignoredCollisions": {"Default": "Default"}})", "'ignoredCollisions'"},
                    BadSettings{R"({"gravity": "down"})", "'gravity'"},
                    BadSettings{R"({"gravty": [0, -9.81]})", "'gravty'"}));

TEST_F(LayerCollisions, MissingSettingsFileIsAContentErrorNamingIt) {
    Content::SetRoot(TAGALONG_CONTENT_DIR);
    // EXPECT_THROW checks only the type of the exception, so the inner try looks at the message
    // and throws it on.
    EXPECT_THROW(
        {
            try {
                PhysicsSettings::Load("config/no-such-physics.json");
            } catch (const ContentError& e) {
                EXPECT_NE(std::string(e.what()).find("config/no-such-physics.json"), std::string::npos);
                throw;
            }
        },
        ContentError);
}
