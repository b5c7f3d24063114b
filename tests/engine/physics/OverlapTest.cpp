/*
 * Checks which colliders the world's overlap queries report, and in what order. Small scenes are
 * built from static boxes, circles and bodies, and the results are compared by count or by owner
 * name. Most positions are chosen so that a shape is just met or just missed, which separates a
 * test of outlines from one of bounding boxes. The last group asks about two boxes in one call and
 * requires the same answers as two separate OverlapBox calls. Hit vectors are reused between
 * queries, which relies on each query clearing its output first.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

using namespace engine;
using physics_test::CaseName;
using physics_test::PhysicsTestScene;

namespace {

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (Collider* c : colliders) names.push_back(c->Owner().Name());
    return names;
}

struct OverlapCase {
    const char* what;
    bool circle;
    Vec2 center;
    Vec2 size;        // a box's size; x is a circle's radius
    // In degrees, as the 45 of the diamond cases shows; the circle query takes no angle, so circle
    // cases leave it at 0.
    float angle;
    bool overlaps;
};

}  // namespace

// Every case's bounding box overlaps the unit box at the origin; only some of the shapes do.
class OverlapExactness : public testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapExactness, ReportsOnlyShapesThatReallyOverlap) {
    const OverlapCase& c = GetParam();
    PhysicsTestScene t;
    t.StaticBox("Unit", {0, 0}, {1, 1});
    std::vector<Collider*> hits{nullptr};   // cleared by the query
    if (c.circle) t.world.OverlapCircle(c.center, c.size.x, ~0u, hits);
    else t.world.OverlapBox(c.center, c.size, c.angle, ~0u, hits);
    // One collider exists, so the count alone tells hit from miss, and a null left in the vector
    // would make a miss fail.
    EXPECT_EQ(hits.size(), c.overlaps ? 1u : 0u) << c.what;
}

// The unit box's corner is at (0.5, 0.5). A circle at (0.7, 0.7) is 0.283 away from it, so radius
// 0.25 misses and 0.3 hits. A diamond at (0.8, 0.8) is 0.424 away and reaches half its side
// towards the corner: 0.354 misses, 0.495 hits. Beside the face at x = 0.5, a width of 0.19 starts
// at 0.505 and misses, while 0.2 starts at 0.5 and counts as touching.
INSTANTIATE_TEST_SUITE_P(
    Physics, OverlapExactness,
    testing::Values(OverlapCase{"circle off the corner", true, {0.7f, 0.7f}, {0.25f, 0}, 0, false},
                    OverlapCase{"circle over the corner", true, {0.7f, 0.7f}, {0.3f, 0}, 0, true},
                    OverlapCase{"diamond off the corner", false, {0.8f, 0.8f}, {0.7071f, 0.7071f}, 45, false},
                    OverlapCase{"square over the corner", false, {0.8f, 0.8f}, {0.7071f, 0.7071f}, 0, true},
                    OverlapCase{"larger diamond over the corner", false, {0.8f, 0.8f}, {0.99f, 0.99f}, 45, true},
                    OverlapCase{"box a hair beside the face", false, {0.6f, 0}, {0.19f, 0.2f}, 0, false},
                    OverlapCase{"box touching the face", false, {0.6f, 0}, {0.2f, 0.2f}, 0, true}),
    [](const auto& test) { return CaseName(test.param.what); });

TEST(PhysicsWorldOverlap, CircleColliderIsTestedAsACircle) {
    PhysicsTestScene t;
    t.Object("Ball", {0, 0}).AddComponent<CircleCollider2D>().radius = 0.5f;
    std::vector<Collider*> hits;
    // The nearest corner of this box is (0.4, 0.4), 0.566 from the ball's centre and beyond its
    // radius of 0.5. In the next query the corner is (0.25, 0.25), only 0.354 away.
    t.world.OverlapBox({0.5f, 0.5f}, {0.2f, 0.2f}, 0, ~0u, hits);   // inside the ball's square, not the ball
    EXPECT_TRUE(hits.empty());
    t.world.OverlapBox({0.35f, 0.35f}, {0.2f, 0.2f}, 0, ~0u, hits);
    EXPECT_EQ(hits.size(), 1u);
}

TEST(PhysicsWorldOverlap, FiltersByLayerMaskAndNeverReportsIgnoreQueries) {
    PhysicsTestScene t;
    t.StaticBox("OnDefault", {0, 0}, {1, 1}, Layers::DEFAULT);
    t.StaticBox("OnFive", {0, 0}, {1, 1}, 5, /*trigger=*/true);
    t.StaticBox("Ignored", {0, 0}, {1, 1}, Layers::IGNORE_QUERIES);
    std::vector<Collider*> hits;

    t.world.OverlapBox({0, 0}, {0.5f, 0.5f}, 0, ~0u, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"OnDefault", "OnFive"}));   // triggers included
    t.world.OverlapCircle({0, 0}, 0.2f, Layers::Mask(5), hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"OnFive"}));
    // Naming the ignored layer explicitly in the mask does not bring its colliders back.
    t.world.OverlapCircle({0, 0}, 0.2f, Layers::Mask(Layers::IGNORE_QUERIES), hits);
    EXPECT_TRUE(hits.empty());
    // A mask of 0 selects no layer, so nothing is met.
    t.world.OverlapBox({0, 0}, {0.5f, 0.5f}, 0, 0, hits);
    EXPECT_TRUE(hits.empty());
}

TEST(PhysicsWorldOverlap, ResultsComeInOrderOfCreationWhereverTheCollidersAre) {
    PhysicsTestScene t;
    // Used forwards for x and backwards for y, so creation order matches a sweep along neither
    // axis.
    const float xs[] = {0.3f, -0.4f, 0.1f, -0.2f, 0.4f, 0.0f};
    std::vector<std::string> created;
    for (int i = 0; i < 6; ++i) {
        created.push_back(std::string(1, 'C').append(std::to_string(i)));
        t.StaticBox(created.back(), {xs[i], xs[5 - i]}, {0.3f, 0.3f});
    }
    // A body created later but placed first in the scene's list of roots still comes after them.
    t.BoxBody("Late", {-0.45f, 0}, {0.2f, 0.2f});
    created.push_back("Late");
    std::vector<Collider*> hits;
    t.world.OverlapBox({0, 0}, {2, 2}, 0, ~0u, hits);
    EXPECT_EQ(Names(hits), created);
    // Serials must rise strictly along the result, which ties the order to the colliders
    // themselves and not just to their names.
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1]->Serial(), hits[i]->Serial());
}

TEST(PhysicsWorldOverlap, ColliderFollowsOffsetScaleAndTheObjectsItHangsFrom) {
    PhysicsTestScene t;
    Rigidbody2D& body = t.BoxBody("Body", {10, 0}, {0.2f, 0.2f});
    body.gravityScale = 0;
    SceneObject& child = t.scene.CreateObject("Child", &body.Owner());
    child.SetLocalPosition({1, 0, 0});
    child.SetLocalScale({2, 2, 1});
    auto& feet = child.AddComponent<BoxCollider2D>();
    feet.size = {0.5f, 0.5f};
    feet.offset = {0, -1};   // scaled: 2 below the child, a 1 x 1 box
    t.world.SyncTransforms();   // fields changed after creation reach the world here or at the next step
    EXPECT_EQ(feet.AttachedBody(), &body);

    std::vector<Collider*> hits;
    // The child is at (11, 0) with scale 2, so the feet are centred at (11, -2) and end at y =
    // -2.5. A probe at -2.45 is just inside and one at -2.55 just outside, which fails if offset
    // or size is left unscaled.
    t.world.OverlapCircle({11, -2.45f}, 0.01f, ~0u, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Child"}));
    t.world.OverlapCircle({11, -2.55f}, 0.01f, ~0u, hits);
    EXPECT_TRUE(hits.empty());

    body.MovePosition({12, 0});   // the child's collider moves with the body
    t.Step();
    t.world.OverlapCircle({13, -2.45f}, 0.01f, ~0u, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Child"}));
    EXPECT_NEAR(child.Position().x, 13, 1e-4f);
}

namespace {
struct PairCase {
    const char* what;
    Vec2 a, b;                      // the two centres
    LayerMask mask;
    std::vector<std::string> inA;   // what each box meets
    std::vector<std::string> inB;
};
// Lets GoogleTest print the description when a case fails.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.what; }
}  // namespace

// Each box of a pair gets exactly what OverlapBox gives it alone: the shapes only one box meets,
// those both meet, a tilted box and a circle (tested by their outlines), layers, creation order.
class OverlapBoxPairs : public testing::TestWithParam<PairCase> {};

TEST_P(OverlapBoxPairs, AnswerEachBoxAsOverlapBoxDoes) {
    const PairCase& c = GetParam();
    PhysicsTestScene t;
    t.StaticBox("Floor", {0, -1}, {4, 1});
    t.StaticBox("Lamp", {0, 2}, {0.2f, 0.2f}, 5);
    SceneObject& ball = t.Object("Ball", {1.5f, 0.9f});
    ball.SetActive(false);   // fields first, then into the world
    ball.AddComponent<CircleCollider2D>().radius = 0.4f;
    ball.SetActive(true);
    SceneObject& tilted = t.Object("Tilted", {-1.5f, 0.4f});
    tilted.SetActive(false);
    tilted.SetLocalRotation(45);
    tilted.AddComponent<BoxCollider2D>().size = {0.5f, 0.5f};
    tilted.SetActive(true);
    // Has exactly the Floor's shape, so it would turn up beside Floor in the results if the
    // ignored layer were not filtered out.
    t.StaticBox("Ghost", {0, -1}, {4, 1}, Layers::IGNORE_QUERIES);
    t.StaticBox("Post", {0.5f, 0.5f}, {0.2f, 3.2f}, 0, /*trigger=*/true);
    const Vec2 size{1, 0.2f};

    std::vector<Collider*> pairA{nullptr}, pairB{nullptr}, alone;   // cleared by the queries
    t.world.OverlapBoxPair(c.a, c.b, size, c.mask, pairA, pairB);
    EXPECT_EQ(Names(pairA), c.inA) << c.what;
    EXPECT_EQ(Names(pairB), c.inB) << c.what;
    // The written lists pin the expected answer; comparing with single queries also holds the pair
    // query to the same order.
    t.world.OverlapBox(c.a, size, 0, c.mask, alone);
    EXPECT_EQ(Names(pairA), Names(alone)) << c.what;
    t.world.OverlapBox(c.b, size, 0, c.mask, alone);
    EXPECT_EQ(Names(pairB), Names(alone)) << c.what;
}

// In the circle case the first box's nearest corner is (1.85, 1.25), within the ball's square but
// 0.495 from its centre, beyond the radius of 0.4. In the tilted case the corner (-1.8, 0.75) lies
// within the bounds, which reach 0.354 from the centre on each axis, but outside the slanted edge.
// The Post spans y from -1.1 to 2.1, so both boxes of the first case meet it.
INSTANTIATE_TEST_SUITE_P(
    Physics, OverlapBoxPairs,
    testing::Values(PairCase{"ground and ceiling of one character", {0, -0.5f}, {0, 2}, ~0u, {"Floor", "Post"}, {"Lamp", "Post"}},
                    PairCase{"the mask of both boxes", {0, -0.5f}, {0, 2}, Layers::Mask(5), {}, {"Lamp"}},
                    PairCase{"both boxes on the same shapes", {0.2f, -0.5f}, {0.3f, -0.45f}, ~0u, {"Floor", "Post"},
                             {"Floor", "Post"}},
                    PairCase{"the circle's square but not the circle", {2.35f, 1.35f}, {1.5f, 0.6f}, ~0u, {}, {"Ball"}},
                    PairCase{"the tilted box's bounds but not the box", {-2.3f, 0.85f}, {-1.5f, 0.45f}, ~0u, {},
                             {"Tilted"}},
                    PairCase{"nothing between boxes far apart", {-3, 3}, {3, 3}, ~0u, {}, {}}),
    [](const auto& test) { return CaseName(test.param.what); });
