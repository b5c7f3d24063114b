/*
 * Checks PhysicsWorld::Cast, which sweeps a body along a direction and reports what it would
 * touch, how far away, at which point and with which normal. Each test builds its own scene of
 * static boxes and one body to cast, and compares the hits with distances worked out by hand. The
 * world is not stepped, so the bodies stay where they were placed. Code that moves an object or
 * adds a collider by hand calls SyncTransforms before the next cast.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

using namespace engine;
using physics_test::PhysicsTestScene;

namespace {
constexpr float TOLERANCE = 1e-3f;
const float HALF_SQRT2 = std::sqrt(2.f) / 2;

Rigidbody2D& CircleBody(PhysicsTestScene& t, Vec2 at, float radius) {
    SceneObject& o = t.Object("Ball", at);
    auto& body = o.AddComponent<Rigidbody2D>();
    body.gravityScale = 0;
    o.AddComponent<CircleCollider2D>().radius = radius;
    t.world.SyncTransforms();
    return body;
}

// A 4 x 4 static box turned 45 degrees about the origin: its upper right face is the slope
// x + y = 2 * sqrt(2), facing up and to the right.
void Slope(PhysicsTestScene& t) {
    SceneObject& o = t.StaticBox("Slope", {0, 0}, {4, 4});
    // The box reaches 2 from its centre to each face, and turning it does not change that. The
    // slanted face is therefore 2 from the origin, which puts it on (x + y) / sqrt(2) = 2.
    o.SetLocalRotation(45);
    t.world.SyncTransforms();
}
}  // namespace

TEST(PhysicsWorldCast, BoxFallingOntoAFloorHitsItsTopFacingUp) {
    PhysicsTestScene t;
    t.StaticBox("Floor", {0, -0.5f}, {10, 1});   // top at y = 0
    Rigidbody2D& body = t.BoxBody("Box", {0.25f, 2}, {1, 1});
    CastHit hits[2];
    // The box's underside starts at 2 - 0.5 = 1.5 above the floor, the distance expected below.
    // There is room for two hits, so an unwanted second one would show in the count.
    ASSERT_EQ(t.world.Cast(body, {0, -1}, 5, ContactFilter{}, hits, 2), 1);
    EXPECT_EQ(hits[0].collider->Owner().Name(), "Floor");
    EXPECT_NEAR(hits[0].distance, 1.5f, TOLERANCE);
    EXPECT_NEAR(hits[0].normal.x, 0, TOLERANCE);
    EXPECT_NEAR(hits[0].normal.y, 1, TOLERANCE);
    EXPECT_NEAR(hits[0].point.y, 0, TOLERANCE);
    // The whole underside lands at once, so any point along it is a right answer: from 0.25 - 0.5
    // to 0.25 + 0.5.
    EXPECT_GE(hits[0].point.x, -0.25f - TOLERANCE);
    EXPECT_LE(hits[0].point.x, 0.75f + TOLERANCE);

    EXPECT_EQ(t.world.Cast(body, {0, -1}, 1.4f, ContactFilter{}, hits, 2), 0);   // falls short
    EXPECT_EQ(t.world.Cast(body, {0, 1}, 5, ContactFilter{}, hits, 2), 0);       // moving away
    EXPECT_EQ(t.world.Cast(body, {1, 0}, 5, ContactFilter{}, hits, 2), 0);       // sliding along
}

TEST(PhysicsWorldCast, CircleFallingOntoA45DegreeSlopeHitsItAlongItsNormal) {
    PhysicsTestScene t;
    Slope(t);
    Rigidbody2D& ball = CircleBody(t, {1, 5}, 0.5f);
    CastHit hit;
    ASSERT_EQ(t.world.Cast(ball, {0, -1}, 10, ContactFilter{}, &hit, 1), 1);
    // Touching when the centre is 0.5 from the face: (x + y) / sqrt(2) = 2.5.
    const float restY = 2.5f * std::sqrt(2.f) - 1;
    // With x fixed at 1, restY is 2.5 * 1.414 - 1, about 2.54, so the ball falls about 2.46 before
    // it touches.
    EXPECT_NEAR(hit.distance, 5 - restY, TOLERANCE);
    EXPECT_NEAR(hit.normal.x, HALF_SQRT2, TOLERANCE);
    EXPECT_NEAR(hit.normal.y, HALF_SQRT2, TOLERANCE);
    // The contact point is the centre moved one radius against the normal, which is 0.5 * 0.707,
    // about 0.354, to the left and down.
    EXPECT_NEAR(hit.point.x, 1 - 0.5f * HALF_SQRT2, TOLERANCE);
    EXPECT_NEAR(hit.point.y, restY - 0.5f * HALF_SQRT2, TOLERANCE);
}

TEST(PhysicsWorldCast, BoxFallingOntoA45DegreeSlopeLandsOnItsLowerLeftCorner) {
    PhysicsTestScene t;
    Slope(t);
    Rigidbody2D& box = t.BoxBody("Box", {1.5f, 5}, {1, 1});
    CastHit hit;
    ASSERT_EQ(t.world.Cast(box, {0, -1}, 10, ContactFilter{}, &hit, 1), 1);
    const float restY = 2 * std::sqrt(2.f) - 1.0f + 0.5f;   // corner (1, y - 0.5) on x + y = 2 sqrt 2
    // The corner meets the slope at y = 2.83 - 1 = 1.83, so the centre stops at about 2.33 after
    // falling about 2.67.
    EXPECT_NEAR(hit.distance, 5 - restY, TOLERANCE);
    EXPECT_NEAR(hit.normal.x, HALF_SQRT2, TOLERANCE);
    EXPECT_NEAR(hit.normal.y, HALF_SQRT2, TOLERANCE);
    EXPECT_NEAR(hit.point.x, 1, TOLERANCE);
}

TEST(PhysicsWorldCast, ReportsNearestFirstAndHonoursTheContactFilter) {
    PhysicsTestScene t;
    t.StaticBox("Far", {0, -6}, {4, 1}, Layers::DEFAULT);
    t.StaticBox("Near", {0, -3}, {4, 1}, 5);
    t.StaticBox("Sensor", {0, -1.5f}, {4, 0.5f}, Layers::DEFAULT, /*trigger=*/true);
    t.StaticBox("Ignored", {0, -1}, {4, 0.2f}, Layers::IGNORE_QUERIES);
    Rigidbody2D& body = t.BoxBody("Box", {0, 0}, {1, 1});
    CastHit hits[4];

    ContactFilter solid;
    // Near's top is at -2.5 and Far's at -5.5, while the box's underside is at -0.5, which gives 2
    // and 5. The distances are in world units although the direction has length 2. Sensor is left
    // out as a trigger, and Ignored because of its layer.
    ASSERT_EQ(t.world.Cast(body, {0, -2}, 10, solid, hits, 4), 2);   // the direction need not be a unit
    EXPECT_EQ(hits[0].collider->Owner().Name(), "Near");
    EXPECT_NEAR(hits[0].distance, 2, TOLERANCE);
    EXPECT_EQ(hits[1].collider->Owner().Name(), "Far");
    EXPECT_NEAR(hits[1].distance, 5, TOLERANCE);

    ContactFilter withTriggers;
    withTriggers.useTriggers = true;
    // Sensor's top is at -1.25, 0.75 below the box. With room for a single hit, it must be the
    // nearest one that is kept.
    ASSERT_EQ(t.world.Cast(body, {0, -1}, 10, withTriggers, hits, 1), 1);   // only as many as asked
    EXPECT_EQ(hits[0].collider->Owner().Name(), "Sensor");
    EXPECT_NEAR(hits[0].distance, 0.75f, TOLERANCE);

    ContactFilter defaultOnly;
    // Near drops out because layer 5 is not in the mask. IGNORE_QUERIES is in it, yet the box
    // called Ignored is still not reported: naming that layer in a mask does not bring it back.
    defaultOnly.SetLayerMask(Layers::Mask(Layers::DEFAULT) | Layers::Mask(Layers::IGNORE_QUERIES));
    ASSERT_EQ(t.world.Cast(body, {0, -1}, 10, defaultOnly, hits, 4), 1);
    EXPECT_EQ(hits[0].collider->Owner().Name(), "Far");
}

TEST(PhysicsWorldCast, ABodyNeverHitsItselfAndAStartInsideReportsDistanceZero) {
    PhysicsTestScene t;
    Rigidbody2D& body = t.BoxBody("Box", {0, 0}, {1, 1});
    auto& second = body.Owner().AddComponent<BoxCollider2D>();
    // This second collider belongs to the same body and lies right in the path of the first, so a
    // cast that did not skip its own body would hit it.
    second.offset = {0, -1};
    t.StaticBox("Overlapped", {2, 0.2f}, {1, 1});
    t.world.SyncTransforms();
    CastHit hit;
    EXPECT_EQ(t.world.Cast(body, {0, -1}, 10, ContactFilter{}, &hit, 1), 0);

    // The box now spans x from 1.3 to 2.3 and Overlapped starts at 1.5, so the two overlap before
    // the cast has moved at all.
    body.Owner().SetPosition({1.8f, 0, 0});
    t.world.SyncTransforms();
    ASSERT_EQ(t.world.Cast(body, {0, -1}, 10, ContactFilter{}, &hit, 1), 1);
    EXPECT_EQ(hit.collider->Owner().Name(), "Overlapped");
    EXPECT_FLOAT_EQ(hit.distance, 0);
}
