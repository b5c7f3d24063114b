#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "../../support/AllocationCount.h"
#include "PhysicsTestScene.h"

using namespace engine;
using physics_test::PhysicsTestScene;

TEST(Rigidbody2D, FallsAndComesToRestOnAStaticBox) {
    PhysicsTestScene t;
    t.StaticBox("Floor", {0, -0.5f}, {10, 1});
    Rigidbody2D& body = t.BoxBody("Crate", {0, 3}, {1, 1});
    t.Step();
    EXPECT_LT(body.Owner().Position().y, 3.f);   // the object follows the body
    // Three more seconds, time to fall the 2.5 units to the floor and settle.
    t.Step(150);
    // The crate's bottom sits on the floor's top, within Box2D's contact slop.
    EXPECT_NEAR(body.Owner().Position().y, 0.5f, 0.01f);
    EXPECT_NEAR(body.Velocity().y, 0, 0.05f);
    EXPECT_FLOAT_EQ(body.Owner().Position().x, 0);
}

TEST(Rigidbody2D, GravityFollowsTheWorldVectorAndTheBodyScale) {
    PhysicsTestScene t;
    t.world.SetGravity({2, 0});
    Rigidbody2D& pushed = t.BoxBody("Pushed", {0, 0}, {1, 1});
    Rigidbody2D& floating = t.BoxBody("Floating", {0, 5}, {1, 1});
    floating.gravityScale = 0;
    t.Step(50);   // one second
    // An acceleration of 2 for one second at the default scale. The unchanged y below shows that
    // SetGravity replaces the old vector and does not add to it.
    EXPECT_NEAR(pushed.Velocity().x, 2, 1e-3f);
    EXPECT_NEAR(pushed.Owner().Position().y, 0, 1e-6f);
    EXPECT_EQ(floating.Owner().Position(), Vec3(0, 5, 0));
    EXPECT_EQ(t.world.Gravity(), Vec2(2, 0));
}

TEST(Rigidbody2D, MovePositionReachesTheTargetInOneStepAndKeepsItsOwnVelocity) {
    PhysicsTestScene t;
    Rigidbody2D& body = t.BoxBody("Mover", {0, 0}, {1, 1});   // falling under gravity meanwhile
    body.SetVelocity({0, -1});
    // Covering 0.3 in one step takes a speed of 15 along x, which must not remain as the body's
    // velocity afterwards.
    body.MovePosition({0.3f, 0.2f});
    t.Step();
    EXPECT_NEAR(body.Position().x, 0.3f, 1e-5f);
    EXPECT_NEAR(body.Position().y, 0.2f, 1e-5f);
    EXPECT_NEAR(body.Owner().Position().x, 0.3f, 1e-5f);
    // Exactly the value set before, so this step's gravity has not been added to it either.
    EXPECT_NEAR(body.Velocity().y, -1, 1e-6f);   // restored after the step
}

TEST(Rigidbody2D, MovePositionStopsAtAWall) {
    PhysicsTestScene t;
    t.StaticBox("Wall", {2, 0}, {1, 4});   // its left face at x = 1.5
    Rigidbody2D& body = t.BoxBody("Mover", {0, 0}, {1, 1});
    body.gravityScale = 0;
    for (int i = 0; i < 20; ++i) {
        // The target is taken from where the body really is, so blocked moves do not pile up. The
        // 20 moves ask for 4 units in total, of which only 1 is free.
        body.MovePosition(body.Position() + Vec2{0.2f, 0});
        t.Step();
    }
    // The mover's right face (x + 0.5) meets the wall, at most Box2D's slop inside it.
    EXPECT_NEAR(body.Position().x, 1.0f, 0.01f);
}

TEST(Rigidbody2D, MoveLongerThanOneStepCanCarryStopsAtTheWallInsteadOfTunnelling) {
    PhysicsTestScene t;
    t.StaticBox("Wall", {4, 0}, {0.2f, 4});   // thin, left face at x = 3.9
    Rigidbody2D& body = t.BoxBody("Mover", {0, 0}, {1, 1});
    body.gravityScale = 0;
    body.MovePosition({10, 0});
    t.Step();
    // The wall's face at 3.9 less half the mover's width gives 3.4. The check after it is stricter
    // on one side: the body may stop short but not sink in.
    EXPECT_NEAR(body.Position().x, 3.4f, 0.01f);
    EXPECT_LE(body.Position().x, 3.4f);

    body.MovePosition({-3, 0});   // nothing in the way: it gets there
    t.Step();
    EXPECT_NEAR(body.Position().x, -3, 1e-4f);
}

TEST(Rigidbody2D, AnObjectMovedDirectlyTeleportsItsBody) {
    PhysicsTestScene t;
    Rigidbody2D& body = t.BoxBody("Body", {0, 0}, {1, 1});
    body.gravityScale = 0;
    t.Step();
    body.Owner().SetPosition({5, 6, 2});
    // Nothing has been stepped or synced yet, so reading the body's position must already take the
    // object's move into account.
    EXPECT_EQ(body.Position(), Vec2(5, 6));   // before the step, too
    t.Step();
    EXPECT_EQ(body.Owner().Position(), Vec3(5, 6, 2));   // the depth is the object's own

    std::vector<Collider*> hits;
    // Shows that the collider moved along with the body, not just the reported position.
    t.world.OverlapCircle({5, 6}, 0.1f, ~0u, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(&hits[0]->Owner(), &body.Owner());
}

TEST(Rigidbody2D, AddForceActsForTheComingStepOnly) {
    PhysicsTestScene t;
    Rigidbody2D& body = t.BoxBody("Body", {0, 0}, {2, 2});   // mass 1 whatever its size
    body.gravityScale = 0;
    body.AddForce({0, 400});
    t.Step();
    // Velocity gained is force times step over mass: 400 * 0.02 / 1 = 8. It is still 8 after the
    // second step, so the force was not applied again.
    EXPECT_NEAR(body.Velocity().y, 400 * 0.02f, 1e-4f);
    t.Step();
    EXPECT_NEAR(body.Velocity().y, 400 * 0.02f, 1e-4f);
}

TEST(Rigidbody2D, KinematicAndStaticBodiesIgnoreGravity) {
    PhysicsTestScene t;
    Rigidbody2D& kinematic = t.BoxBody("Kinematic", {0, 0}, {1, 1}, BodyType::Kinematic);
    Rigidbody2D& fixed = t.BoxBody("Static", {3, 0}, {1, 1}, BodyType::Static);
    kinematic.SetVelocity({1, 0});
    t.Step(50);
    // Gravity is ignored but a set velocity is not: 1 unit per second over 50 steps gives 1 unit.
    EXPECT_NEAR(kinematic.Position().x, 1, 1e-4f);
    EXPECT_NEAR(kinematic.Position().y, 0, 1e-6f);
    EXPECT_EQ(fixed.Position(), Vec2(3, 0));
}

TEST(Rigidbody2D, CollidersJoinABodyAddedLaterAndTurnStaticWhenItGoes) {
    PhysicsTestScene t;
    SceneObject& crate = t.StaticBox("Crate", {0, 5}, {1, 1});
    SceneObject& lid = t.scene.CreateObject("Lid", &crate);
    lid.SetLocalPosition({0, 0.75f, 0});
    auto& lidBox = lid.AddComponent<BoxCollider2D>();
    lidBox.size = {1, 0.5f};
    auto* box = crate.GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->AttachedBody(), nullptr);
    t.Step(5);
    EXPECT_EQ(crate.Position(), Vec3(0, 5, 0));   // static: gravity does nothing

    auto& body = crate.AddComponent<Rigidbody2D>();
    // Holds at once, before any step, for the object's own collider and for the child's.
    EXPECT_EQ(box->AttachedBody(), &body);
    EXPECT_EQ(lidBox.AttachedBody(), &body);
    t.Step(5);
    const float fallen = crate.Position().y;
    EXPECT_LT(fallen, 5.f);
    EXPECT_NEAR(lid.Position().y, fallen + 0.75f, 1e-5f);

    t.scene.Destroy(body);
    // Destroy only requests the removal; the end of the frame completes it, and the colliders are
    // checked after that.
    t.EndFrame();
    EXPECT_EQ(box->AttachedBody(), nullptr);
    EXPECT_EQ(lidBox.AttachedBody(), nullptr);
    t.Step(5);
    EXPECT_EQ(crate.Position().y, fallen);   // static again, where the body left it
    std::vector<Collider*> hits;
    // The lid covers fallen + 0.5 to fallen + 1, and the crate ends where it begins, so a probe at
    // + 0.9 can meet only the lid. This shows that the child's shape was also left in the right
    // place.
    t.world.OverlapCircle({0, fallen + 0.9f}, 0.01f, ~0u, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], &lidBox);
}

TEST(Rigidbody2D, AMoveTooLongForOneStepSlidesAlongWhatItMeets) {
    struct Case {
        const char* name;
        Vec2 start, move, end;
    };
    // A floor with its top at y = 0 and a wall whose left face is at x = 1.5; the mover is 1 x 1.
    const Case cases[] = {
        {"down and into the wall: slides down its face to the floor", {0.5f, 5}, {3, -10}, {1, 0.5f}},
        {"along the floor it rests on", {-4, 0.5f}, {4, 0}, {0, 0.5f}},
        {"into the floor and along it", {-4, 1}, {4, -3}, {0, 0.5f}},
    };
    // In the first case the target is (3.5, -5): the wall stops the centre at x = 1.5 - 0.5 = 1,
    // and the rest of the move goes down until the floor holds it at y = 0.5. In the third the
    // target is (0, -2): the floor stops y at 0.5 while x still covers its full 4 units.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsTestScene t;
        t.StaticBox("Floor", {0, -0.5f}, {20, 1});
        t.StaticBox("Wall", {2, 5}, {1, 10});
        Rigidbody2D& body = t.BoxBody("Mover", c.start, {1, 1});
        body.gravityScale = 0;
        t.Step();
        body.MovePosition(c.start + c.move);
        t.Step();
        EXPECT_NEAR(body.Position().x, c.end.x, 0.02f);
        EXPECT_NEAR(body.Position().y, c.end.y, 0.02f);
    }
}

TEST(Rigidbody2D, AKinematicMoverSqueezesOutWhatItWouldPressIntoStaticGround) {
    struct Case {
        const char* name;
        Vec2 moverStart, moverStep;   // the 3 x 0.5 mover, moved this far every step
        int steps;
        Vec2 body, bodySize;
        bool carried;                 // moved every step riding the mover, gravity off
        std::vector<std::pair<Vec2, Vec2>> statics;   // centre, size
    };
    const std::pair<Vec2, Vec2> floor{{0, -0.5f}, {20, 1}};
    const Case cases[] = {
        {"coming down onto a crate on the floor", {0, 3}, {0, -0.1f}, 28, {0.3f, 0.5f}, {1, 1}, false, {floor}},
        {"lifting its rider into a ceiling", {0, 1}, {0, 0.1f}, 40, {0.5f, 1.75f}, {0.6f, 1}, true,
         {floor, {{0, 6.55f}, {20, 1}}}},
        {"coming down onto a crate beside a wall: out on the open side", {0, 3}, {0, -0.1f}, 28, {-1, 0.5f}, {1, 1},
         false, {floor, {{-1.8f, 3}, {0.4f, 5}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsTestScene t;
        for (const auto& [center, size] : c.statics) t.StaticBox("Static", center, size);
        Rigidbody2D& mover = t.BoxBody("Mover", c.moverStart, {3, 0.5f}, BodyType::Kinematic);
        Rigidbody2D& body = t.BoxBody("Body", c.body, c.bodySize);
        if (c.carried) body.gravityScale = 0;
        t.Step(5);
        auto depth = [&](Vec2 center, Vec2 size) {
            const Vec2 at = body.Position();
            const float dx = std::min(at.x + c.bodySize.x / 2, center.x + size.x / 2) - std::max(at.x - c.bodySize.x / 2, center.x - size.x / 2);
            const float dy = std::min(at.y + c.bodySize.y / 2, center.y + size.y / 2) - std::max(at.y - c.bodySize.y / 2, center.y - size.y / 2);
            return dx > 0 && dy > 0 ? std::min(dx, dy) : 0.f;
        };
        float worst = 0;
        for (int i = 0; i < c.steps; ++i) {
            mover.MovePosition(mover.Position() + c.moverStep);
            if (c.carried) body.MovePosition(body.Position(), &mover);
            t.Step();
            worst = std::max(worst, depth(mover.Position(), {3, 0.5f}));
            for (const auto& [center, size] : c.statics) worst = std::max(worst, depth(center, size));
        }
        // Box2D's contact slop aside, it is in nothing.
        EXPECT_LE(worst, 0.02f);
        EXPECT_TRUE(c.carried || body.Position().x > 1.5f) << "out from under the mover, on the open side";
    }
}

TEST(Rigidbody2D, SqueezingOutAllocatesNothingOnceWarmedUp) {
    if (!test_support::CountsAllocations()) GTEST_SKIP() << "allocations are not counted under the sanitizers";
    PhysicsTestScene t;
    t.StaticBox("Floor", {0, -0.5f}, {20, 1});
    Rigidbody2D& mover = t.BoxBody("Mover", {0, 3}, {3, 0.5f}, BodyType::Kinematic);
    Rigidbody2D& crate = t.BoxBody("Crate", {0.3f, 0.5f}, {1, 1});
    const auto round = [&] {
        mover.Owner().SetPosition({0, 3, 0});
        crate.Owner().SetPosition({0.3f, 0.5f, 0});
        t.Step(5);
        for (int i = 0; i < 28; ++i) {
            mover.MovePosition(mover.Position() + Vec2{0, -0.1f});
            t.Step();
        }
    };
    round();
    ASSERT_GT(std::abs(crate.Position().x), 1.9f) << "squeezed out";
    const long before = test_support::AllocationCount();
    round();
    EXPECT_EQ(test_support::AllocationCount() - before, 0);
    EXPECT_GT(std::abs(crate.Position().x), 1.9f);
}
