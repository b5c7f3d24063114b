/*
 * Starts tweens of several kinds and a sequence in one scene, then counts heap allocations while
 * the loop runs on to 2.6 s. Setup and the first frame lie outside the count, which must come out
 * as zero although some tweens end within it.
 */
#include <gtest/gtest.h>

#include "../../support/AllocationCount.h"
#include "../physics/PhysicsTestScene.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/tween/Tweens.h"

using namespace engine;

// Once tweens of every kind and a sequence are running, frames and physics steps allocate nothing,
// even as tweens end and their slots are released.
TEST(TweenAllocation, RunningTweensAllocateNothingPerTick) {
    if (!test_support::CountsAllocations()) GTEST_SKIP() << "allocations are not counted under the sanitizers";
    physics_test::PhysicsTestScene s;
    FrameLoop loop(s.scene, false);
    Tweens tweens = Tweens::Of(s.scene);
    SceneObject& parent = s.Object("Parent", {1, 1});
    SceneObject& o = s.scene.CreateObject("Mover", &parent);
    Rigidbody2D& platform = s.BoxBody("Platform", {0, -3}, {2, 0.5f}, BodyType::Kinematic);
    auto& rect = s.scene.CreateObject("Text").AddComponent<RectTransform>();
    auto& image = rect.Owner().AddComponent<Image>();
    auto& sprite = o.AddComponent<SpriteRenderer>();
    int callbacks = 0;

    // The durations are spread around 2.6 s. This move and the platform's outlast the count, while
    // the fade ends at 1 s and the sequence at 0.5 + 0.3 + 1.5 = 2.3 s, so slots are released
    // during it.
    tweens.Move(o, {5, 0, 0}, 3).SetDelay(0.1);
    tweens.MoveY(o, 4, 1.2).SetUpdate(TweenUpdate::PhysicsStep);
    tweens.Rotate(o, 270, 2.5);
    tweens.MoveLocal(platform.Owner(), {4, -3, 0}, 2.8).SetUpdate(TweenUpdate::PhysicsStep);
    tweens.Fade(sprite, 0, 1).OnComplete([&] { ++callbacks; });
    tweens.NewSequence()
        .Append(tweens.MoveAnchored(rect, {100, 0}, 0.5))
        .Join(tweens.Fade(image, 0.2f, 0.5))
        .AppendInterval(0.3)
        .AppendCallback([&] { ++callbacks; })
        .Append(tweens.Fill(image, 0.3f, 1.5))
        .OnComplete([&] { ++callbacks; });

    loop.RunFrame();   // the first tick begins every tween
    const long before = test_support::AllocationCount();
    loop.RunUntil(2.6);
    // Taken before the checks below, so that whatever they allocate is not counted.
    const long allocations = test_support::AllocationCount() - before;

    EXPECT_EQ(allocations, 0);
    // The fade's completion, the callback inside the sequence at 0.8 s and the sequence's
    // completion.
    EXPECT_EQ(callbacks, 3);   // tweens ended while counting
    EXPECT_GT(platform.Owner().Position().x, 3);
}
