#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/OverlapMemo.h"

using namespace engine;
using physics_test::PhysicsTestScene;

namespace {

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (Collider* c : colliders) names.push_back(c->Owner().Name());
    return names;
}

// Shapes close together, so the boxes below share most candidates of a walk but not all: padded
// bounds that meet one box and miss another, a tilted shape whose bounds meet a box its outline
// misses, a trigger, a layer outside the mask, one on the layer queries ignore.
void Populate(PhysicsTestScene& t) {
    t.StaticBox("Floor", {0, -1}, {6, 1});
    t.StaticBox("Left", {-1.2f, 0.2f}, {0.6f, 0.6f});
    t.StaticBox("Right", {1.2f, 0.2f}, {0.6f, 0.6f});
    t.StaticBox("Tilted", {0, 1.4f}, {0.6f, 0.6f}).SetLocalRotation(45);
    t.StaticBox("Area", {0.4f, 0.4f}, {0.4f, 0.4f}).GetComponent<Collider>()->isTrigger = true;
    t.StaticBox("OnFive", {-0.4f, 0.4f}, {0.4f, 0.4f}, 5);
    t.StaticBox("Ignored", {0, 0}, {0.4f, 0.4f}, Layers::IGNORE_QUERIES);
    t.BoxBody("Body", {0.1f, 0.05f}, {0.5f, 0.5f});
    t.world.SyncTransforms();
}

struct Box {
    Vec2 center;
    Vec2 size;
};
// A ground, a ceiling and a way-ahead box as a character asks them, a box that meets nothing,
// and one that lies inside another.
const std::vector<Box> BOXES = {
    {{0, -0.5f}, {0.5f, 0.1f}}, {{0, 0.95f}, {0.5f, 0.1f}}, {{0.95f, 0.15f}, {0.5f, 0.6f}},
    {{0, 5}, {0.5f, 0.5f}},     {{0.1f, 0.1f}, {0.05f, 0.05f}},
};

}  // namespace

// Each box of a shared walk gets exactly what it gets asked alone, in the same order, for every
// mask and any number of boxes, more than one walk takes included.
TEST(OverlapBoxes, EachBoxGetsWhatItGetsAlone) {
    PhysicsTestScene t;
    Populate(t);
    for (LayerMask mask : {~0u, Layers::Mask(Layers::DEFAULT), Layers::Mask(5)}) {
        for (size_t count = 1; count <= BOXES.size(); ++count) {
            std::vector<std::vector<Collider*>> together(count);
            std::vector<UprightBox> boxes;
            for (size_t i = 0; i < count; ++i) boxes.push_back({BOXES[i].center, BOXES[i].size, &together[i]});
            t.world.OverlapBoxes(boxes.data(), count, mask);
            for (size_t i = 0; i < count; ++i) {
                std::vector<Collider*> alone;
                t.world.OverlapBox(BOXES[i].center, BOXES[i].size, 0, mask, alone);
                EXPECT_EQ(Names(together[i]), Names(alone)) << "box " << i << " of " << count << ", mask " << mask;
            }
        }
    }
    std::vector<Collider*> ahead;
    const UprightBox one{BOXES[2].center, BOXES[2].size, &ahead};
    t.world.OverlapBoxes(&one, 1, ~0u);
    EXPECT_EQ(Names(ahead), (std::vector<std::string>{"Right"}));   // the fixture reaches the box
}

// Memos asked together: the stale ones from one walk, the current ones not walked again, and
// each then answers as a fresh query does.
TEST(OverlapBoxes, MemosRefreshedTogetherInOneWalk) {
    PhysicsTestScene t;
    Populate(t);
    OverlapMemo ground, ceiling, ahead;
    const OverlapMemo::Ask asks[] = {{&ground, BOXES[0].center, BOXES[0].size},
                                     {&ceiling, BOXES[1].center, BOXES[1].size},
                                     {&ahead, BOXES[2].center, BOXES[2].size}};
    const long before = t.world.QueriesMade();
    OverlapMemo::RefreshTogether(t.world, asks, 3);
    EXPECT_EQ(t.world.QueriesMade(), before + 1);
    OverlapMemo::RefreshTogether(t.world, asks, 3);
    std::vector<std::vector<Collider*>> kept(3);
    for (size_t i = 0; i < 3; ++i)
        asks[i].memo->Collect(t.world, asks[i].center, asks[i].size, Layers::Mask(Layers::DEFAULT), kept[i]);
    EXPECT_EQ(t.world.QueriesMade(), before + 1) << "a current memo walked again";
    std::vector<Collider*> fresh;
    for (size_t i = 0; i < 3; ++i) {
        t.world.OverlapBox(asks[i].center, asks[i].size, 0, Layers::Mask(Layers::DEFAULT), fresh);
        EXPECT_EQ(Names(kept[i]), Names(fresh)) << "box " << i;
    }

    // After a step only the box asked elsewhere and the stale ones are walked; one is moved.
    t.Step();
    const OverlapMemo::Ask moved[] = {{&ground, {0, -0.4f}, BOXES[0].size}, asks[1]};
    const long stepped = t.world.QueriesMade();
    OverlapMemo::RefreshTogether(t.world, moved, 2);
    EXPECT_EQ(t.world.QueriesMade(), stepped + 1);
    for (const OverlapMemo::Ask& a : moved) {
        a.memo->Collect(t.world, a.center, a.size, ~0u, kept[0]);
        t.world.OverlapBox(a.center, a.size, 0, ~0u, fresh);
        EXPECT_EQ(Names(kept[0]), Names(fresh));
    }
}
