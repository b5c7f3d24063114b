#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/tween/TweenSystem.h"
#include "TweenTestScene.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

class SequenceTest : public TweenTest {
protected:
    std::vector<std::pair<std::string, double>> calls;   // what ran, and the step time it ran at
    std::function<void()> Note(std::string what) {
        return [this, what] { calls.emplace_back(what, StepTime()); };
    }
    void SetUp() override {
        TweenTest::SetUp();
        tweens.SetDefaultUpdate(TweenUpdate::PhysicsStep);
    }
};

// A screen's text: slides in, holds, slides out while it fades, then tells the screen.
TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksRunInOrderAtTheirTimes) {
    auto& rect = scene.CreateObject("Text").AddComponent<RectTransform>();
    auto& label = rect.Owner().AddComponent<Image>();
    rect.anchoredPosition = {-400, 0};
    // The slide in takes 0 to 1 s, the pause 1 to 2 s, and the slide out with the joined fade 2 to
    // 3 s. Join starts the fade together with the step before it, so it adds no time.
    Sequence s = tweens.NewSequence();
    s.AppendCallback(Note("begin"))
        .Append(tweens.MoveAnchored(rect, {0, 0}, 1))
        .AppendInterval(1)
        .AppendCallback(Note("held"))
        .Append(tweens.MoveAnchored(rect, {400, 0}, 1))
        .Join(tweens.Fade(label, 0, 1))
        .AppendCallback(Note("end"))
        .OnComplete(Note("complete"));

    Step(25);   // 0.5 s: sliding in, eased out, still opaque
    EXPECT_NEAR(rect.anchoredPosition.x, -400 + 400 * 0.75f, 1e-3);
    EXPECT_EQ(label.color.a, 255);
    Step(50);   // 1.5 s: holding at the centre
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 0);
    Step(50);   // 2.5 s: the slide out starts from the centre, the fade runs alongside
    EXPECT_NEAR(rect.anchoredPosition.x, 300, 1e-3);
    // Half way through its second the eased fade has covered 0.75 of its range, which leaves about
    // 64 of 255. The tolerance of 1 leaves room for rounding.
    EXPECT_NEAR(label.color.a, 255 * 0.25f, 1);
    Step(25);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 400);
    EXPECT_EQ(label.color.a, 0);

    // "begin" belongs to time 0 but runs in the first step, which ends at 0.02 s. "end" and
    // "complete" share a time, and the sequence's own callback comes last.
    const std::vector<std::pair<std::string, double>> expected = {
        {"begin", 0.02}, {"held", 2.0}, {"end", 3.0}, {"complete", 3.0}};
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(calls[i].first, expected[i].first);
        EXPECT_NEAR(calls[i].second, expected[i].second, 1e-9) << calls[i].first;
    }
    EXPECT_FALSE(s.IsActive());
}

// The loading bar: each step starts from the value the previous one reached.
TEST_F(SequenceTest, EachStepStartsWhereThePreviousEnded) {
    auto& bar = scene.CreateObject("Bar").AddComponent<Image>();
    bar.fillAmount = 0.1f;
    tweens.NewSequence()
        .Append(tweens.Fill(bar, 0.25f, 0.2))
        .Append(tweens.Fill(bar, 0.75f, 0.8))
        .Append(tweens.Fill(bar, 1, 0.25));
    struct Reading {
        // Counted from the start of the sequence. The loop steps only the difference to the
        // previous reading.
        int steps;
        float fill;
    };
    int done = 0;
    // The tweens end at 0.2, 1.0 and 1.25 s. Five steps are 0.1 s, half of the first tween, which
    // eased is 0.75 of the way from 0.1 to 0.25. The end at 1.25 s falls between steps, so the
    // full bar is read at step 63, and step 80 shows that it stays full.
    for (const Reading& r : {Reading{5, 0.1f + 0.15f * 0.75f}, Reading{10, 0.25f}, Reading{30, 0.25f + 0.5f * 0.75f},
                             Reading{50, 0.75f}, Reading{63, 1}, Reading{80, 1}}) {
        Step(r.steps - done);
        done = r.steps;
        EXPECT_NEAR(bar.fillAmount, r.fill, 1e-4) << "after " << r.steps << " steps";
    }
}

TEST_F(SequenceTest, InsertPlacesATweenAtItsTimeAndAChildKeepsItsDelay) {
    SceneObject& a = scene.CreateObject("A");
    SceneObject& b = scene.CreateObject("B");
    // The inserted tween starts at 0.5 + 0.25 = 0.75 s and ends at 1.25 s, later than the appended
    // one. The callback appended after it waits for that later end.
    tweens.NewSequence()
        .Append(tweens.MoveY(a, 1, 1).SetEase(Ease::Linear))
        .Insert(0.5, tweens.MoveY(b, 1, 0.5).SetEase(Ease::Linear).SetDelay(0.25))
        .AppendCallback(Note("end"));
    Step(35);   // 0.7 s: b waits until 0.75
    EXPECT_NEAR(a.LocalPosition().y, 0.7f, 1e-4);
    EXPECT_FLOAT_EQ(b.LocalPosition().y, 0);
    Step(15);   // 1.0 s
    EXPECT_NEAR(b.LocalPosition().y, 0.5f, 1e-4);
    EXPECT_TRUE(calls.empty()) << "b runs to 1.25 s, so the sequence is not over at 1 s";
    Step(13);
    ASSERT_EQ(calls.size(), 1u);
    // 1.25 s is not a whole number of steps, so the callback runs on step 63, at 1.26 s.
    EXPECT_NEAR(calls[0].second, 1.26, 1e-9);
}

TEST_F(SequenceTest, CallbacksRunAfterTheComponentThatStartedThemIsGone) {
    struct Screen : Component {
        int* calls = nullptr;
        void Play() {
            // Captures the counter's address instead of the component, because the component is
            // gone when the callback runs at 1.5 s.
            Tweens::Of(*GetScene()).NewSequence().AppendInterval(1.5).AppendCallback([c = calls] { ++*c; });
        }
    };
    int calls = 0;
    SceneObject& screen = scene.CreateObject("PreLevelScreen");
    auto& component = screen.AddComponent<Screen>();
    component.calls = &calls;
    component.Play();
    RunUntil(0.5);
    screen.SetActive(false);
    scene.Destroy(screen);
    RunUntil(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, ADestroyedTargetStopsItsStepButTheSequenceGoesOn) {
    SceneObject& doomed = scene.CreateObject("Doomed");
    SceneObject& kept = scene.CreateObject("Kept");
    tweens.NewSequence()
        .Append(tweens.MoveY(doomed, 1, 1))
        .Append(tweens.MoveY(kept, 1, 1))
        .AppendCallback(Note("end"));
    Step(10);
    scene.Destroy(doomed);   // asked for now, completed at the end of the frame
    const float stoppedAt = doomed.LocalPosition().y;
    // These are physics steps without frames, so the destruction is not completed and the object
    // can still be read below.
    Step(90);
    EXPECT_FLOAT_EQ(doomed.LocalPosition().y, stoppedAt);
    EXPECT_FLOAT_EQ(kept.LocalPosition().y, 1);
    ASSERT_EQ(calls.size(), 1u);
    // The lost step keeps its full second in the timeline: the second move still runs from 1 to 2
    // s.
    EXPECT_NEAR(calls[0].second, 2.0, 1e-9);
}

TEST_F(SequenceTest, KillingASequenceEndsItsStepsAndCallbacks) {
    SceneObject& o = scene.CreateObject("Mover");
    Tween step = tweens.MoveY(o, 1, 1);
    Sequence s = tweens.NewSequence();
    // The handle of the step is kept so that the test can see the kill reach the tweens inside the
    // sequence.
    s.Append(step).AppendCallback(Note("end")).OnComplete(Note("complete"));
    Step(10);
    const float stoppedAt = o.LocalPosition().y;
    s.Kill();
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(step.IsActive());
    // Runs to 1.4 s, past the moment at which the move and both callbacks would have been due.
    Step(60);
    EXPECT_FLOAT_EQ(o.LocalPosition().y, stoppedAt);
    EXPECT_TRUE(calls.empty());
}

// A callback may start new tweens and kill its own sequence; neither disturbs the running tick.
TEST_F(SequenceTest, ACallbackCanStartTweensAndKillItsOwnSequence) {
    SceneObject& o = scene.CreateObject("Mover");
    Sequence s = tweens.NewSequence();
    // The second callback is due at the same 0.1 s as the one that kills, so it runs in that very
    // tick unless the kill takes effect at once. The new tweens are not part of the sequence and
    // must still reach their target by 0.6 s.
    s.AppendInterval(0.1)
        .AppendCallback([&] {
            for (int i = 0; i < 100; ++i) tweens.MoveY(o, 2, 0.5);   // grows the pool mid-tick
            s.Kill();
        })
        .AppendCallback(Note("after the kill"));
    Step(50);
    EXPECT_TRUE(calls.empty());
    EXPECT_FLOAT_EQ(o.LocalPosition().y, 2);
}

}  // namespace
