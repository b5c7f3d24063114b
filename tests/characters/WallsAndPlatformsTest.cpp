/*
 * Runs the platform controller against tile walls and moving kinematic platforms, one fixed
 * physics step at a time. Walker feeds a held direction and a one-step jump into Move,
 * PlatformDriver pushes a platform along, and TileScene turns a text drawing into colliders. The
 * tests let the character settle first, then set the inputs, step the world and compare positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CharacterTestWorld.h"
#include "characters/KinematicPlatformController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TileColliders.h"

using namespace tagalong;
using tagalong::testing::CharacterTestWorld;

namespace {

// Fifty of these steps make one second, which the step counts below rely on.
constexpr float DT = 0.02f;

engine::Vec2 At(const KinematicPlatformController& c) { return c.Owner().Position().xy(); }

// One Move per physics step in a held direction; a jump is asked for one step at a time.
struct Walker : KinematicPlatformController {
    // Held until a test changes it: 1 is right, -1 is left and 0 stands still.
    float direction = 0;
    bool jump = false;
    void ComputeVelocity() override {
        Move(direction * DT, jump);
        // Cleared right after use, so setting jump once asks for a jump in a single step and
        // holding the direction does not repeat it.
        jump = false;
    }
};

// Moves its kinematic body at a steady velocity, one MovePosition every physics step.
struct PlatformDriver : engine::Component {
    // In units per second: a velocity of 2 moves the body 0.04 per step.
    engine::Vec2 velocity;
    void OnPhysicsStep() override {
        auto* body = GetComponent<engine::Rigidbody2D>();
        body->MovePosition(body->Position() + velocity * DT);
    }
};

// A test world whose ground is built from tiles, as levels build theirs.
struct TileScene {
    CharacterTestWorld world;

    // Ground drawn top row first, '#' solid, one unit per cell, the bottom row's bottom at y = 0.
    void Tiles(const std::vector<std::string>& rows) {
        int width = 0;
        // Rows may differ in length; the longest sets the width and cells beyond a shorter row
        // stay empty.
        for (const std::string& row : rows) width = std::max(width, static_cast<int>(row.size()));
        engine::SolidGrid cells(width, static_cast<int>(rows.size()));
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                if (rows[r][c] == '#') cells.SetSolid(static_cast<int>(c), static_cast<int>(rows.size() - 1 - r));
        // With the last row as the floor, its top is at y = 1 and a character rests on it at y =
        // 1.5.
        engine::SceneObject& ground = world.scene.CreateObject("Ground");
        ground.SetLayer(world.groundLayer);
        engine::AddTileColliders(ground, cells);
    }
    Walker& AddWalker(engine::Vec2 position) {
        Walker& walker = world.AddCharacterBody("Walker", position).AddComponent<Walker>();
        // The walker keeps a pointer to the world's settings, so it must not be used after the
        // scene that made it is gone.
        walker.PlatformControllerSettings = &world.movement;
        return walker;
    }
    // Settles, jumps once and returns the highest point reached in the next second.
    float JumpApex(Walker& walker) {
        // The character has to be grounded before the jump is requested, so 0.4 s of settling
        // comes first.
        world.Steps(20);
        EXPECT_TRUE(walker.IsGrounded());
        walker.jump = true;
        float apex = At(walker).y;
        for (int i = 0; i < 50; ++i) {
            world.Steps(1);
            apex = std::max(apex, At(walker).y);
        }
        return apex;
    }
};

TEST(Walls, AJumpBesideAFiveTileWallRisesAsHighAsInTheOpen) {
    // The apex on open ground is the reference, so the wall cases need no fixed jump height.
    TileScene open;
    open.Tiles({"########"});
    const float openApex = open.JumpApex(open.AddWalker({1.5f, 1.5f}));
    struct Case {
        const char* name;
        float x, direction;
    };
    // The wall fills x = 3 to 4 and the character is 0.3 wide on each side, so contact is at 2.7
    // and 4.3; these positions leave a gap of 0.01.
    for (const Case& c : {Case{"touching on its left, pushing into it", 2.69f, 1},
                          Case{"touching on its right, pushing into it", 4.31f, -1},
                          Case{"touching, standing", 2.69f, 0}}) {
        SCOPED_TRACE(c.name);
        TileScene local;
        local.Tiles({"...#....", "...#....", "...#....", "...#....", "...#....", "########"});
        Walker& walker = local.AddWalker({c.x, 1.5f});
        walker.direction = c.direction;
        EXPECT_NEAR(local.JumpApex(walker), openApex, 0.01f);
    }
    // Without this check, the comparisons above would also hold if no jump happened at all.
    EXPECT_GT(openApex, 1.5f + 2.4f);
}

TEST(Walls, AJumpIntoATallWallWhileHoldingTheDirectionFallsBackToTheFloorAndWalksAway) {
    TileScene t;
    CharacterTestWorld& world = t.world;
    t.Tiles({".....#", ".....#", ".....#", ".....#", ".....#", ".....#", ".....#", ".....#", ".....#", "######"});
    Walker& walker = t.AddWalker({2, 1.5f});
    world.Steps(10);
    walker.direction = 1;
    walker.jump = true;
    world.Steps(1);
    int steps = 1;
    // The walker may still count as grounded around take-off, so landing is accepted only after
    // step 10. The limit of 50 ends the loop if it stays stuck on the wall.
    while (steps < 50 && !(walker.IsGrounded() && steps > 10)) {
        world.Steps(1);
        ++steps;
    }
    EXPECT_TRUE(walker.IsGrounded()) << "after " << steps << " steps";
    EXPECT_NEAR(At(walker).y, 1.5f, 0.02f);
    // The wall's face is at x = 5, less the half width of 0.3.
    EXPECT_NEAR(At(walker).x, 4.7f, 0.02f);   // against the wall

    walker.direction = -1;
    // Half a second has to carry it more than 3 units away, which a character still caught on the
    // wall would not manage.
    world.Steps(25);
    EXPECT_LT(At(walker).x, 4.7f - 3);
    EXPECT_NEAR(At(walker).y, 1.5f, 0.02f);
}

TEST(Walls, ATwoTileWallIsClearedFromContact) {
    TileScene t;
    CharacterTestWorld& world = t.world;
    t.Tiles({"...#......", "...#......", "##########"});
    // The wall's top is at y = 3, so the centre must rise from 1.5 to about 3.5 to get over it.
    Walker& walker = t.AddWalker({2.69f, 1.5f});
    world.Steps(10);
    walker.direction = 1;
    walker.jump = true;
    world.Steps(40);
    // The far side is at x = 4, and adding the half width of 0.3 puts the whole body beyond it.
    EXPECT_GT(At(walker).x, 4.3f);   // past the wall's far side
    walker.direction = 0;
    world.Steps(30);
    EXPECT_TRUE(walker.IsGrounded());
    EXPECT_NEAR(At(walker).y, 1.5f, 0.02f);   // down on the floor beyond it
}

TEST(MovingPlatforms, ACharacterStandingOnAMovingPlatformMovesWithItAndStaysGrounded) {
    struct Case {
        const char* name;
        engine::Vec2 velocity;
        bool driverAfterCharacter;
    };
    for (const Case& c : {Case{"sideways", {2, 0}, false}, Case{"sinking", {0, -2}, false},
                          Case{"rising", {0, 2}, false}, Case{"sinking, driven after the character", {0, -2}, true}}) {
        SCOPED_TRACE(c.name);
        CharacterTestWorld local;
        engine::SceneObject& platform = local.scene.CreateObject("Platform");
        platform.SetLayer(local.groundLayer);
        // The box is 0.5 thick, so its top is at 4.25 and the rider starts resting on it at 4.75.
        platform.SetPosition({0, 4, 0});
        // Switched off while the body type and box size are set, so that it comes on fully
        // configured.
        platform.SetActive(false);
        platform.AddComponent<engine::Rigidbody2D>().bodyType = engine::BodyType::Kinematic;
        platform.AddComponent<engine::BoxCollider2D>().size = {4, 0.5f};
        platform.SetActive(true);
        auto addDriver = [&] { return &platform.AddComponent<PlatformDriver>(); };
        PlatformDriver* driver = c.driverAfterCharacter ? nullptr : addDriver();
        Walker& walker = local.AddCharacterBody("Rider", {0, 4.75f}).AddComponent<Walker>();
        walker.PlatformControllerSettings = &local.movement;
        // Adding the driver after the walker puts the platform's move later in the step, so the
        // rider must keep up in either order.
        if (!driver) driver = addDriver();
        local.Steps(10);
        ASSERT_TRUE(walker.IsGrounded());
        // Taken after settling, so the final check compares the rider's place on the platform
        // rather than its place in the world.
        const engine::Vec2 offset = At(walker) - platform.Position().xy();

        driver->velocity = c.velocity;
        for (int i = 0; i < 50; ++i) {
            local.Steps(1);
            // Checked at every step, since a brief loss of contact would not show in the final
            // position.
            ASSERT_TRUE(walker.IsGrounded()) << "step " << i;
        }
        EXPECT_NEAR(platform.Position().x, c.velocity.x, 1e-3f);   // one second of it
        EXPECT_NEAR(platform.Position().y, 4 + c.velocity.y, 1e-3f);
        const engine::Vec2 now = At(walker) - platform.Position().xy();
        EXPECT_NEAR(now.x, offset.x, 0.01f);
        EXPECT_NEAR(now.y, offset.y, 0.01f);
    }
}

}  // namespace
