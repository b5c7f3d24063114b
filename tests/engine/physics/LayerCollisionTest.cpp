/*
 * Checks which collision layers touch each other: the matrix itself, its effect on a falling
 * crate, and the JSON settings that name layers and switch pairs off. Loading the settings changes
 * the layer names and the matrix for the whole process, while gravity reaches a single world
 * through ApplyTo. Tests that change the shared state use the LayerCollisions fixture or one
 * derived from it, so the defaults are put back afterwards.
 */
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

// The layer names and the collision matrix are process-wide: every test leaves them as it found them.
class LayerCollisions : public testing::Test {
protected:
    void TearDown() override {
        PhysicsWorld::ResetLayerCollisions();
        Layers::Reset();
    }
};

TEST_F(LayerCollisions, MatrixIsSymmetricAndEveryPairCollidesUntilToldOtherwise) {
    EXPECT_TRUE(PhysicsWorld::LayersCollide(FLOOR_LAYER, BODY_LAYER));
    EXPECT_EQ(PhysicsWorld::CollisionMask(BODY_LAYER), ~0u);
    PhysicsWorld::SetLayersCollide(FLOOR_LAYER, BODY_LAYER, false);
    EXPECT_FALSE(PhysicsWorld::LayersCollide(BODY_LAYER, FLOOR_LAYER));
    // A mask has one bit per layer, and switching off a pair clears a bit on both sides: the body
    // layer loses the floor's bit and the floor layer loses the body's.
    EXPECT_EQ(PhysicsWorld::CollisionMask(BODY_LAYER), ~Layers::Mask(FLOOR_LAYER));
    EXPECT_EQ(PhysicsWorld::CollisionMask(FLOOR_LAYER), ~Layers::Mask(BODY_LAYER));
    // A layer number below 0, or at MAX, is outside the matrix and answers as one that collides
    // with nothing: false, or an empty mask.
    EXPECT_FALSE(PhysicsWorld::LayersCollide(-1, BODY_LAYER));
    EXPECT_EQ(PhysicsWorld::CollisionMask(Layers::MAX), 0u);
}

TEST_F(LayerCollisions, BodyFallsThroughAFloorOnALayerItDoesNotCollideWith) {
    PhysicsTestScene t;
    t.StaticBox("Floor", {0, -0.5f}, {10, 1}, FLOOR_LAYER);
    Rigidbody2D& body = t.BoxBody("Crate", {0, 0.6f}, {1, 1}, BodyType::Dynamic, BODY_LAYER);
    // The crate is 1 high and starts at 0.6, so it drops 0.1 and then rests with its centre at
    // 0.5.
    t.Step(50);
    EXPECT_NEAR(body.Position().y, 0.5f, 0.01f);   // resting

    PhysicsWorld::SetLayersCollide(FLOOR_LAYER, BODY_LAYER, false);   // takes effect for contacts already made
    t.Step(50);
    // The floor spans y from -1 to 0, so a centre below -1 has gone right through it.
    EXPECT_LT(body.Position().y, -1.f);
}

TEST_F(LayerCollisions, GameSettingsNameTheLayersAndWhatPassesThroughWhat) {
    Content::SetRoot(TAGALONG_CONTENT_DIR);
    // This reads the game's own settings file, so adding or reordering layers there changes the
    // numbers expected below. Load puts the names and the matrix into effect by itself; the
    // returned object is needed only for ApplyTo.
    const PhysicsSettings settings = PhysicsSettings::Load();
    const int ground = Layers::Find("Ground"), characters = Layers::Find("Characters"),
              interactive = Layers::Find("Interactive");
    EXPECT_EQ(ground, 3);   // right after the built-in layers, in the file's order
    EXPECT_EQ(characters, 4);
    EXPECT_EQ(interactive, 5);
    EXPECT_TRUE(PhysicsWorld::LayersCollide(characters, ground));
    EXPECT_TRUE(PhysicsWorld::LayersCollide(characters, interactive));   // keys and doors see characters
    EXPECT_FALSE(PhysicsWorld::LayersCollide(characters, characters));
    EXPECT_FALSE(PhysicsWorld::LayersCollide(interactive, ground));
    EXPECT_TRUE(PhysicsWorld::LayersCollide(characters, Layers::DEFAULT));

    PhysicsTestScene t;
    // With gravity cleared first, the -9.81 can only have come from ApplyTo and not from the
    // world's default.
    t.world.SetGravity({0, 0});
    settings.ApplyTo(t.world);
    EXPECT_EQ(t.world.Gravity(), Vec2(0, -9.81f));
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

TEST_P(BadPhysicsSettings, AreRejectedNamingTheFileAndFieldAndChangeNothing) {
    // Sets an entry that differs from the default. If Apply reset the matrix before it found the
    // error, the check after the catch would see the pair colliding again.
    PhysicsWorld::SetLayersCollide(FLOOR_LAYER, BODY_LAYER, false);
    try {
        PhysicsSettings::Apply(nlohmann::json::parse(GetParam().json), "config/physics.json");
        FAIL() << "accepted " << GetParam().json;
    } catch (const ContentError& e) {
        const std::string message = e.what();
        // rfind with position 0 looks only at the start, so the message has to begin with the
        // file's name.
        EXPECT_EQ(message.rfind("config/physics.json", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().field), std::string::npos) << message;
    }
    EXPECT_FALSE(PhysicsWorld::LayersCollide(FLOOR_LAYER, BODY_LAYER));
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
