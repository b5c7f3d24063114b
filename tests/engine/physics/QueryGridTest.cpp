// The overlap queries answer from the world's own index of the shapes: wherever the shapes have
// gone since, however many cells a shape covers, and far outside the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"

using namespace engine;
using physics_test::PhysicsTestScene;

namespace {

std::vector<std::string> Found(PhysicsWorld& world, Vec2 center, Vec2 size) {
    std::vector<Collider*> hits;
    world.OverlapBox(center, size, 0, ~0u, hits);
    std::vector<std::string> names;
    for (Collider* c : hits) names.push_back(c->Owner().Name());
    return names;
}

using Names = std::vector<std::string>;

struct Placed {
    std::string name;
    Rigidbody2D* body = nullptr;   // none for a static box
    Vec2 center, size;
    Vec2 Now() const { return body ? body->Position() : center; }
};

}  // namespace

TEST(QueryGrid, FindsAShapeWhereItIsAfterAStepATeleportAChangeOfSizeAndNotOnceItIsGone) {
    PhysicsTestScene t;
    t.StaticBox("Floor", {0, -0.5f}, {400, 1});
    Rigidbody2D& walker = t.BoxBody("Walker", {0, 0.5f}, {1, 1}, BodyType::Kinematic);
    EXPECT_EQ(Found(t.world, {0, 0.5f}, {0.2f, 0.2f}), Names{"Walker"});

    walker.SetVelocity({50, 0});   // a cell a step
    t.Step(3);
    EXPECT_EQ(Found(t.world, {0, 0.5f}, {0.2f, 0.2f}), Names{});
    EXPECT_EQ(Found(t.world, {3, 0.5f}, {0.2f, 0.2f}), Names{"Walker"});

    walker.SetVelocity({});
    walker.Owner().SetPosition({-150, 5, 0});
    EXPECT_EQ(Found(t.world, {3, 0.5f}, {0.2f, 0.2f}), Names{"Walker"});   // the world has not seen the move yet
    t.world.SyncTransforms();
    EXPECT_EQ(Found(t.world, {3, 0.5f}, {0.2f, 0.2f}), Names{});
    EXPECT_EQ(Found(t.world, {-150, 5}, {0.2f, 0.2f}), Names{"Walker"});

    walker.Owner().GetComponent<BoxCollider2D>()->size = {9, 1};
    t.world.SyncTransforms();
    EXPECT_EQ(Found(t.world, {-146, 5}, {0.2f, 0.2f}), Names{"Walker"});

    // The floor covers a hundred cells and more; a box across many of them meets it once.
    EXPECT_EQ(Found(t.world, {0, -0.5f}, {300, 0.5f}), Names{"Floor"});

    walker.Owner().SetActive(false);
    EXPECT_EQ(Found(t.world, {-150, 5}, {0.2f, 0.2f}), Names{});
    t.StaticBox("Late", {-150, 5}, {1, 1});
    EXPECT_EQ(Found(t.world, {-150, 5}, {0.2f, 0.2f}), Names{"Late"});
}

TEST(QueryGrid, FindsShapesFarBeyondWhereTheLevelWasWhenIndexed) {
    PhysicsTestScene t;
    t.StaticBox("Floor", {0, -0.5f}, {20, 1});
    Rigidbody2D& faller = t.BoxBody("Faller", {0, 3}, {1, 1}, BodyType::Kinematic);
    EXPECT_EQ(Found(t.world, {0, 3}, {0.2f, 0.2f}), Names{"Faller"});
    t.StaticBox("FarAway", {6000, -4000}, {1, 1});   // the grid takes larger cells
    faller.Owner().SetPosition({0, -1e6f, 0});
    t.world.SyncTransforms();
    EXPECT_EQ(Found(t.world, {0, -1e6f}, {0.2f, 0.2f}), Names{"Faller"});
    EXPECT_EQ(Found(t.world, {6000, -4000}, {0.2f, 0.2f}), Names{"FarAway"});
    EXPECT_EQ(Found(t.world, {0, 1e7f}, {1e3f, 1e3f}), Names{});
    EXPECT_EQ(Found(t.world, {0, -0.5f}, {1, 1}), Names{"Floor"});
}

// Boxes large and small, still and moving, across a room and beyond it, against a brute-force test
// of every one of them.
TEST(QueryGrid, AnswersAsATestOfEveryShapeWouldInARandomWorld) {
    PhysicsTestScene t;
    std::mt19937 random(23);
    std::uniform_real_distribution<float> across(-40, 40), up(-5, 30), small(0.2f, 2.5f), speed(-30, 30);
    std::vector<Placed> placed;
    for (int i = 0; i < 120; ++i) {
        Placed p;
        p.name = "Box" + std::to_string(i);
        p.center = {across(random), up(random)};
        p.size = i % 10 == 0 ? Vec2{small(random) * 20, small(random)} : Vec2{small(random), small(random)};
        if (i % 3 == 0) {
            t.StaticBox(p.name, p.center, p.size);
        } else {
            p.body = &t.BoxBody(p.name, p.center, p.size, BodyType::Kinematic);
            p.body->SetVelocity({speed(random), speed(random)});
        }
        placed.push_back(p);
    }
    for (int round = 0; round < 6; ++round) {
        t.Step(round * 7);   // moved about, some out of the room
        for (int q = 0; q < 150; ++q) {
            const Vec2 center{across(random) * 1.3f, up(random) * 1.3f}, size{small(random) * 3, small(random) * 3};
            Names expected;
            for (const Placed& p : placed) {
                const Vec2 at = p.Now();
                if (std::abs(at.x - center.x) < (p.size.x + size.x) / 2 && std::abs(at.y - center.y) < (p.size.y + size.y) / 2)
                    expected.push_back(p.name);
            }
            EXPECT_EQ(Found(t.world, center, size), expected) << "round " << round << ", query " << q;
        }
    }
}
