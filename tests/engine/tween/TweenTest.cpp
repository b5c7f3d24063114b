#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "TweenTestScene.h"

using namespace engine;
using tween_test::TweenTest;

TEST(Ease, OutQuadIsTwoTMinusTSquared) {
    struct Case {
        float t, linear, outQuad;
    };
    // At 0.25 the curve gives 0.5 - 0.0625 = 0.4375, well ahead of linear. Both curves must meet 0
    // and 1 at the ends, so that a tween starts and lands on its own values.
    for (const Case& c : {Case{0, 0, 0}, Case{0.25f, 0.25f, 0.4375f}, Case{0.5f, 0.5f, 0.75f},
                          Case{0.75f, 0.75f, 0.9375f}, Case{1, 1, 1}}) {
        EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, c.t), c.linear) << "t " << c.t;
        EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, c.t), c.outQuad) << "t " << c.t;
    }
}

TEST_F(TweenTest, EasesOutUnlessToldOtherwise) {
    SceneObject& eased = scene.CreateObject("Eased");
    SceneObject& linear = scene.CreateObject("Linear");
    tweens.MoveY(eased, 4, 1);
    tweens.MoveY(linear, 4, 1).SetEase(Ease::Linear);
    RunUntil(0.25);
    // A quarter of the way through, the eased object is at 1.75 where the linear one is at 1. Both
    // arrive together, as easing changes the path and not the duration.
    EXPECT_NEAR(eased.LocalPosition().y, 4 * 0.4375f, 1e-4);
    EXPECT_NEAR(linear.LocalPosition().y, 1, 1e-4);
    RunUntil(0.5);
    EXPECT_NEAR(eased.LocalPosition().y, 3, 1e-4);
    RunUntil(1);
    EXPECT_FLOAT_EQ(eased.LocalPosition().y, 4);
    EXPECT_FLOAT_EQ(linear.LocalPosition().y, 4);
}

// Each kind of tween, linear over one second on physics steps: where it starts, half way, at the end.
TEST_F(TweenTest, EachKindMovesItsOwnValueFromStartToTarget) {
    struct Case {
        std::string name;
        std::function<std::function<float()>(Scene&, Tweens&)> start;   // makes the tween, returns a reading
        float atStart, halfWay, atEnd;
    };
    const std::vector<Case> cases = {
        {"world position under a moved parent",
         [](Scene& s, Tweens& t) {
             SceneObject& parent = s.CreateObject("Parent");
             parent.SetPosition({10, 0, 0});
             SceneObject& o = s.CreateObject("Child", &parent);
             t.Move(o, {14, 2, 0}, 1).SetEase(Ease::Linear);
             return std::function<float()>([&o] { return o.Position().x; });
         },
         10, 12, 14},
        {"local position brings z to the target's",
         [](Scene& s, Tweens& t) {
             SceneObject& parent = s.CreateObject("Parent");
             parent.SetPosition({10, 0, 0});
             SceneObject& o = s.CreateObject("Child", &parent);
             o.SetLocalPosition({0, 0, 3});
             t.MoveLocal(o, {2, 0, 0}, 1).SetEase(Ease::Linear);
             return std::function<float()>([&o] { return o.LocalPosition().x * 10 + o.LocalPosition().z; });
         },
         3, 11.5f, 20},
        {"local height leaves x and z alone",
         [](Scene& s, Tweens& t) {
             SceneObject& o = s.CreateObject("Lift");
             o.SetLocalPosition({5, 1, 2});
             t.MoveY(o, 3, 1).SetEase(Ease::Linear);
             return std::function<float()>([&o] {
                 const Vec3 p = o.LocalPosition();
                 return p.x == 5 && p.z == 2 ? p.y : -100.f;
             });
         },
         1, 2, 3},
        {"rotation 350 to 10 turns forward through 0",
         [](Scene& s, Tweens& t) {
             SceneObject& o = s.CreateObject("Wheel");
             o.SetLocalRotation(350);
             t.Rotate(o, 10, 1).SetEase(Ease::Linear);
             return std::function<float()>([&o] { return std::fmod(o.LocalRotation() + 720.f, 360.f); });
         },
         350, 0, 10},
        {"rotation 10 to 350 turns back through 0",
         [](Scene& s, Tweens& t) {
             SceneObject& o = s.CreateObject("Wheel");
             o.SetLocalRotation(10);
             t.Rotate(o, 350, 1).SetEase(Ease::Linear);
             return std::function<float()>([&o] { return std::fmod(o.LocalRotation() + 720.f, 360.f); });
         },
         10, 0, 350},
        {"anchored position",
         [](Scene& s, Tweens& t) {
             auto& rect = s.CreateObject("Text").AddComponent<RectTransform>();
             rect.anchoredPosition = {-300, 8};
             t.MoveAnchored(rect, {100, 8}, 1).SetEase(Ease::Linear);
             return std::function<float()>([&rect] { return rect.anchoredPosition.y == 8 ? rect.anchoredPosition.x : -1e6f; });
         },
         -300, -100, 100},
        {"alpha of a gui graphic",
         [](Scene& s, Tweens& t) {
             auto& image = s.CreateObject("Panel").AddComponent<Image>();
             image.color = {10, 20, 30, 255};
             t.Fade(image, 0, 1).SetEase(Ease::Linear);
             return std::function<float()>([&image] { return image.color.r == 10 ? image.color.a / 255.f : -1.f; });
         },
         1, 0.5f, 0},
        {"alpha of a sprite",
         [](Scene& s, Tweens& t) {
             auto& sprite = s.CreateObject("Ghost").AddComponent<SpriteRenderer>();
             sprite.color.a = 0;
             t.Fade(sprite, 1, 1).SetEase(Ease::Linear);
             return std::function<float()>([&sprite] { return sprite.color.a / 255.f; });
         },
         0, 0.5f, 1},
        {"fill amount",
         [](Scene& s, Tweens& t) {
             auto& bar = s.CreateObject("Bar").AddComponent<Image>();
             bar.fillAmount = 0.2f;
             t.Fill(bar, 1, 1).SetEase(Ease::Linear);
             return std::function<float()>([&bar] { return bar.fillAmount; });
         },
         0.2f, 0.6f, 1},
    };
    tweens.SetDefaultUpdate(TweenUpdate::PhysicsStep);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualClock caseClock;
        Scene caseScene(caseClock);
        FrameLoop caseLoop(caseScene, false);
        Tweens caseTweens = Tweens::Of(caseScene);
        const std::function<float()> read = c.start(caseScene, caseTweens);
        EXPECT_NEAR(read(), c.atStart, 0.003);
        caseLoop.RunUntil(0.5);
        EXPECT_NEAR(read(), c.halfWay, 0.003);
        caseLoop.RunUntil(1);
        EXPECT_NEAR(read(), c.atEnd, 0.003);
        caseLoop.RunUntil(1.5);   // ended: nothing moves it any more
        EXPECT_NEAR(read(), c.atEnd, 0.003);
    }
}

TEST_F(TweenTest, PhysicsStepTweensMoveOnlyOnStepsFrameTweensOnEveryFrame) {
    tweens.SetDefaultUpdate(TweenUpdate::PhysicsStep);
    SceneObject& stepped = scene.CreateObject("Stepped");
    SceneObject& framed = scene.CreateObject("Framed");
    tweens.MoveY(stepped, 1, 1).SetEase(Ease::Linear);                                   // the default
    tweens.MoveY(framed, 1, 1).SetEase(Ease::Linear).SetUpdate(TweenUpdate::Frame);    // its own mode

    RunFrames(1);   // 1/60 s: no physics step is owed yet
    EXPECT_EQ(scene.PhysicsStepCount(), 0);
    EXPECT_FLOAT_EQ(stepped.LocalPosition().y, 0);
    EXPECT_NEAR(framed.LocalPosition().y, 1 / 60.f, 1e-5);

    RunFrames(2);   // 3/60 s = 0.05 s: two steps
    EXPECT_EQ(scene.PhysicsStepCount(), 2);
    EXPECT_NEAR(stepped.LocalPosition().y, 0.04f, 1e-5);
    EXPECT_NEAR(framed.LocalPosition().y, 0.05f, 1e-5);

    Step(3);   // steps without frames move only the stepped one
    EXPECT_NEAR(stepped.LocalPosition().y, 0.10f, 1e-5);
    EXPECT_NEAR(framed.LocalPosition().y, 0.05f, 1e-5);
}

TEST_F(TweenTest, ChangingTheDefaultModeLeavesTweensAlreadyMadeAlone) {
    SceneObject& before = scene.CreateObject("Before");
    tweens.MoveY(before, 1, 1);
    tweens.SetDefaultUpdate(TweenUpdate::PhysicsStep);
    SceneObject& after = scene.CreateObject("After");
    tweens.MoveY(after, 1, 1);
    Step(5);
    EXPECT_FLOAT_EQ(before.LocalPosition().y, 0);
    EXPECT_GT(after.LocalPosition().y, 0);
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    tweens.SetTimeScale(0.5f);
    SceneObject& scaled = scene.CreateObject("Scaled");
    SceneObject& real = scene.CreateObject("Real");
    tweens.MoveY(scaled, 1, 1).SetEase(Ease::Linear);
    tweens.MoveY(real, 1, 1).SetEase(Ease::Linear).SetUpdate(TweenUpdate::Frame, true);
    RunUntil(0.5);
    EXPECT_NEAR(scaled.LocalPosition().y, 0.25f, 1e-5);
    EXPECT_NEAR(real.LocalPosition().y, 0.5f, 1e-5);
}

TEST_F(TweenTest, ADelayHoldsTheStartUntilItHasPassed) {
    tweens.SetDefaultUpdate(TweenUpdate::PhysicsStep);
    SceneObject& lift = scene.CreateObject("Lift");
    lift.SetLocalPosition({0, 1, 0});
    Tween t = tweens.MoveY(lift, 2, 1).SetEase(Ease::Linear).SetDelay(0.5);
    lift.SetLocalPosition({0, 1.5f, 0});   // moved before the tween begins: it starts from here
    Step(24);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_FLOAT_EQ(lift.LocalPosition().y, 1.5f);
    Step(26);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_NEAR(lift.LocalPosition().y, 1.75f, 1e-5);
    Step(25);
    EXPECT_FLOAT_EQ(lift.LocalPosition().y, 2);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CompletionCallbackRunsOnceWhenTheTweenEnds) {
    SceneObject& o = scene.CreateObject("Mover");
    std::vector<double> calls;
    Tween t = tweens.Move(o, {1, 0, 0}, 0.5).OnComplete([&] { calls.push_back(scene.Time()); });
    // Runs to twice the duration, so a callback repeated after the end would show up as a second
    // entry.
    RunUntil(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], 0.5, 1e-9);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ADestroyedTargetStopsItsTweenQuietly) {
    SceneObject& doomed = scene.CreateObject("Doomed");
    auto& sprite = scene.CreateObject("Sprite").AddComponent<SpriteRenderer>();
    bool completed = false;
    Tween move = tweens.Move(doomed, {5, 0, 0}, 1).OnComplete([&] { completed = true; });
    Tween fade = tweens.Fade(sprite, 0, 1).OnComplete([&] { completed = true; });
    RunUntil(0.25);
    scene.Destroy(doomed);
    // Destroys only the component, not its object, so both kinds of target are covered.
    scene.Destroy(sprite);
    RunUntil(2);   // the object and component are freed at the end of the frame; the tweens must not touch them
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(completed);
    // The tweens must be gone from the system too, not merely reported as inactive by their
    // handles.
    EXPECT_EQ(scene.GetSystem<TweenSystem>()->ActiveCount(), 0);
}

TEST_F(TweenTest, KillByHandleStopsThatTweenAndAStaleHandleDoesNothing) {
    SceneObject& o = scene.CreateObject("Mover");
    bool completed = false;
    Tween first = tweens.MoveY(o, 10, 1).OnComplete([&] { completed = true; });
    RunUntil(0.2);
    first.Kill();
    const float stoppedAt = o.LocalPosition().y;
    // Makes sure the tween had moved its target before the kill; otherwise the check that it stays
    // put would prove nothing.
    EXPECT_GT(stoppedAt, 0);
    EXPECT_FALSE(first.IsActive());

    SceneObject& other = scene.CreateObject("Other");
    Tween second = tweens.MoveY(other, 1, 1);   // may reuse the first one's slot
    // Both ways of killing, through the tween and through its handle, are tried with the old one.
    // Neither may hit the second tween.
    first.Kill();
    tweens.Kill(first.Handle());
    EXPECT_TRUE(second.IsActive());
    RunUntil(1.5);
    EXPECT_FLOAT_EQ(o.LocalPosition().y, stoppedAt);
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(other.LocalPosition().y, 1);
}

TEST_F(TweenTest, KillByTargetEndsTheTweensOfThatObjectOrComponentOnly) {
    SceneObject& platform = scene.CreateObject("Platform");
    auto& sprite = platform.AddComponent<SpriteRenderer>();
    SceneObject& other = scene.CreateObject("Other");
    auto& otherSprite = other.AddComponent<SpriteRenderer>();
    Tween move = tweens.Move(platform, {3, 0, 0}, 1);
    Tween turn = tweens.Rotate(platform, 90, 1);
    Tween fade = tweens.Fade(sprite, 0, 1);
    Tween otherMove = tweens.Move(other, {3, 0, 0}, 1);
    Tween otherFade = tweens.Fade(otherSprite, 0, 1);

    // Killing by component leaves the tween on the object that holds it running.
    EXPECT_EQ(tweens.Kill(otherSprite), 1);
    EXPECT_FALSE(otherFade.IsActive());
    EXPECT_TRUE(otherMove.IsActive());

    // Killing by object also takes the tweens of its components: the move, the turn and the
    // sprite's fade make three.
    EXPECT_EQ(tweens.Kill(platform), 3);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(turn.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(otherMove.IsActive());
    RunUntil(1);
    // No time passed between making the tweens and killing them, so the start values are still
    // there exactly. The other object's move, which was not killed, arrives.
    EXPECT_EQ(platform.Position().x, 0);
    EXPECT_EQ(sprite.color.a, 255);
    EXPECT_FLOAT_EQ(other.Position().x, 3);
    EXPECT_EQ(otherSprite.color.a, 255);
}

TEST_F(TweenTest, ATweenLinkedToAComponentEndsWithIt) {
    SceneObject& o = scene.CreateObject("Mover");
    auto& owner = scene.CreateObject("Screen").AddComponent<SpriteRenderer>();
    bool completed = false;
    // The target and the linked component belong to different objects. The target lives on, so
    // only the link can end this tween.
    tweens.MoveY(o, 1, 1).LinkTo(owner).OnComplete([&] { completed = true; });
    RunUntil(0.5);
    scene.Destroy(owner.Owner());
    const float stoppedAt = o.LocalPosition().y;
    RunUntil(1.5);
    EXPECT_FLOAT_EQ(o.LocalPosition().y, stoppedAt);
    // Ending through the link is not completion, so the callback stays silent even at 1.5 s, past
    // the tween's natural end.
    EXPECT_FALSE(completed);
}
