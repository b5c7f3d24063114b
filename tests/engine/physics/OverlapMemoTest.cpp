/*
 * Checks that a memo, which keeps the colliders an upright box met, gives the same answer as a
 * fresh query whatever happened between two asks. The parameterized cases fill a memo, change the
 * scene and ask again, comparing with both a written list and a new OverlapBox. The remaining
 * tests cover the mask, early stopping, two worlds, and the number of walks the world counts.
 * Names are compared in order, so each check covers creation order as well as membership.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/OverlapMemo.h"

using namespace engine;
using physics_test::CaseName;
using physics_test::PhysicsTestScene;

namespace {

constexpr Vec2 BOX_CENTER{0, 0};
constexpr Vec2 BOX_SIZE{2, 2};

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (Collider* c : colliders) names.push_back(c->Owner().Name());
    return names;
}

// The predicate records each collider it is offered and then refuses it, which keeps FindFirst
// going through all its matches instead of stopping at the first. The list therefore shows the
// memo's full answer in the order it is offered.
std::vector<std::string> MemoNames(OverlapMemo& memo, const PhysicsWorld& world, Vec2 center,
                                   LayerMask mask = ~0u) {
    std::vector<Collider*> all;
    memo.FindFirst(world, center, BOX_SIZE, mask, [&](Collider& c) {
        all.push_back(&c);
        return false;
    });
    return Names(all);
}

// Uses the same box size and a zero angle, so its result can be compared with that of MemoNames
// for the same centre and mask.
std::vector<std::string> FreshNames(const PhysicsWorld& world, Vec2 center, LayerMask mask = ~0u) {
    std::vector<Collider*> hits;
    world.OverlapBox(center, BOX_SIZE, 0, mask, hits);
    return Names(hits);
}

// Between two asks of the same box, something changes what the box meets.
struct MemoCase {
    const char* what;
    std::function<void(PhysicsTestScene&)> change;
    std::vector<std::string> after;   // what the box at BOX_CENTER meets once it has happened
    // Cases that leave this out ask about the same box again; another centre checks that an answer
    // kept for one place is not given for another.
    Vec2 center = BOX_CENTER;          // where the second ask is made
};
// GoogleTest finds this overload by argument lookup and prints the description for a failing case.
void PrintTo(const MemoCase& c, std::ostream* os) { *os << c.what; }

}  // namespace

// In every case the box first meets "Inside" only; the memo must then see the change as a fresh
// query does, without a step in between unless the case makes one.
class OverlapMemoSeesChanges : public testing::TestWithParam<MemoCase> {};

// The asked box spans -1 to 1 on both axes. Inside lies within it, Beside starts at x = 2.5, and
// Faller's bottom is at 2.2 - 0.5 = 1.7, so it must fall 0.7 before it meets the box.
TEST_P(OverlapMemoSeesChanges, AsAFreshQueryDoes) {
    const MemoCase& c = GetParam();
    PhysicsTestScene t;
    t.StaticBox("Inside", {0, 0}, {1, 1});
    t.StaticBox("Beside", {3, 0}, {1, 1});
    t.BoxBody("Faller", {0, 2.2f}, {1, 1});
    OverlapMemo memo;
    // This first ask also fills the memo; without it the second ask would have no earlier answer
    // that could be out of date.
    ASSERT_EQ(MemoNames(memo, t.world, BOX_CENTER), (std::vector<std::string>{"Inside"}));

    c.change(t);
    EXPECT_EQ(MemoNames(memo, t.world, c.center), c.after) << c.what;
    EXPECT_EQ(MemoNames(memo, t.world, c.center), FreshNames(t.world, c.center)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Physics, OverlapMemoSeesChanges,
    testing::Values(
        MemoCase{"nothing changes", [](PhysicsTestScene&) {}, {"Inside"}},
        MemoCase{"a body falls into the box in a step", [](PhysicsTestScene& s) { s.Step(30); }, {"Inside", "Faller"}},
        MemoCase{"a collider is made in the box",
                 [](PhysicsTestScene& s) { s.StaticBox("New", {0.5f, 0.5f}, {0.5f, 0.5f}); }, {"Inside", "New"}},
        MemoCase{"the collider in the box is disabled",
                 [](PhysicsTestScene& s) { s.scene.FindObject("Inside")->GetComponent<Collider>()->SetEnabled(false); },
                 {}},
        MemoCase{"a collider is teleported in and synced",
                 [](PhysicsTestScene& s) {
                     // At y = -0.5 the box spans -1 to 0, inside the asked box. The sync hands the
                     // new position to the world without a step.
                     s.scene.FindObject("Beside")->SetPosition({0, -0.5f, 0});
                     s.world.SyncTransforms();
                 },
                 {"Inside", "Beside"}},
        MemoCase{"the collider in the box moves to the layer queries ignore",
                 [](PhysicsTestScene& s) { s.scene.FindObject("Inside")->SetLayer(Layers::IGNORE_QUERIES); }, {}},
        MemoCase{"the box is asked elsewhere", [](PhysicsTestScene&) {}, {"Beside"}, {3, 0}}),
    [](const auto& test) { return CaseName(test.param.what); });

TEST(OverlapMemo, AppliesTheMaskOfEachAskToTheSameShapes) {
    PhysicsTestScene t;
    t.StaticBox("OnDefault", {0, 0}, {1, 1}, Layers::DEFAULT);
    t.StaticBox("OnFive", {0.5f, 0}, {1, 1}, 5);
    OverlapMemo memo;
    // The narrow mask comes first on purpose: a memo that kept only the filtered colliders would
    // miss OnDefault in the next ask.
    EXPECT_EQ(MemoNames(memo, t.world, BOX_CENTER, Layers::Mask(5)), (std::vector<std::string>{"OnFive"}));
    EXPECT_EQ(MemoNames(memo, t.world, BOX_CENTER), (std::vector<std::string>{"OnDefault", "OnFive"}));
    // A collider moved back from the ignored layer is found again without a step.
    t.scene.FindObject("OnDefault")->SetLayer(Layers::IGNORE_QUERIES);
    EXPECT_EQ(MemoNames(memo, t.world, BOX_CENTER), (std::vector<std::string>{"OnFive"}));
    t.scene.FindObject("OnDefault")->SetLayer(Layers::DEFAULT);
    EXPECT_EQ(MemoNames(memo, t.world, BOX_CENTER), (std::vector<std::string>{"OnDefault", "OnFive"}));
}

TEST(OverlapMemo, FindFirstStopsAtTheFirstWantedInOrderOfCreation) {
    PhysicsTestScene t;
    t.StaticBox("First", {0.5f, 0}, {1, 1});
    t.StaticBox("Second", {-0.5f, 0}, {1, 1});
    t.StaticBox("Third", {0, 0.5f}, {1, 1});
    OverlapMemo memo;
    // Both Second and Third satisfy the predicate, so getting Second shows that the earlier
    // created one wins.
    Collider* found = memo.FindFirst(t.world, BOX_CENTER, BOX_SIZE, ~0u,
                                     [](Collider& c) { return c.Owner().Name() != "First"; });
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Owner().Name(), "Second");
    EXPECT_EQ(memo.FindFirst(t.world, BOX_CENTER, BOX_SIZE, ~0u, [](Collider&) { return false; }), nullptr);
}

// One memo asked of two worlds, whose shapes differ, gets each world's own shapes.
TEST(OverlapMemo, KeepsTwoWorldsApart) {
    // Box, mask and shape positions are the same in both worlds, so only the identity of the world
    // can tell the two asks apart.
    PhysicsTestScene a, b;
    a.StaticBox("InA", {0, 0}, {1, 1});
    b.StaticBox("InB", {0, 0}, {1, 1});
    OverlapMemo memo;
    EXPECT_EQ(MemoNames(memo, a.world, BOX_CENTER), (std::vector<std::string>{"InA"}));
    EXPECT_EQ(MemoNames(memo, b.world, BOX_CENTER), (std::vector<std::string>{"InB"}));
}

// The memo is an answer kept, not a query: asking again while nothing changed walks nothing.
TEST(OverlapMemo, AsksTheWorldOnceWhileNothingChanges) {
    PhysicsTestScene t;
    t.StaticBox("Inside", {0, 0}, {1, 1});
    OverlapMemo memo;
    const long before = t.world.QueriesMade();
    for (int i = 0; i < 5; ++i) MemoNames(memo, t.world, BOX_CENTER);
    EXPECT_EQ(t.world.QueriesMade() - before, 1);
    // The scene holds one static box, so this step moves nothing, yet it still costs the memo one
    // new walk: the count goes from 1 to 2.
    t.Step();
    MemoNames(memo, t.world, BOX_CENTER);
    EXPECT_EQ(t.world.QueriesMade() - before, 2);
}
