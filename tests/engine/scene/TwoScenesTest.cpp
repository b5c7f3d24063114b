#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {

// Two scenes in one process, each with its own clock: what one is told leaves the other as new.
struct TwoScenes : ::testing::Test {
    engine::VirtualClock firstClock, secondClock;
    engine::Scene first{firstClock};
    engine::Scene second{secondClock};
};

}  // namespace

TEST_F(TwoScenes, EachDrawsItsOwnRandomSequenceFromItsSeed) {
    first.GetRandom().Seed(5);
    second.GetRandom().Seed(5);
    const int a = first.GetRandom().RangeInt(0, 1000000);
    first.GetRandom().RangeInt(0, 1000000);   // draws in the first leave the second's sequence alone
    EXPECT_EQ(second.GetRandom().RangeInt(0, 1000000), a);
    engine::Random fresh(5);
    fresh.RangeInt(0, 1000000);
    fresh.RangeInt(0, 1000000);
    EXPECT_EQ(first.GetRandom().RangeInt(0, 1000000), fresh.RangeInt(0, 1000000));
}

TEST_F(TwoScenes, EachKeepsItsOwnDisplaySettings) {
    first.GetDisplaySettings().RequestVSyncCount(0);
    EXPECT_EQ(first.GetDisplaySettings().VSyncCount(), 0);
    EXPECT_EQ(second.GetDisplaySettings().VSyncCount(), 1);
    EXPECT_EQ(second.GetDisplaySettings().VSyncRequestCount(), 0);
}

TEST_F(TwoScenes, EachKeepsItsOwnTweenDefaults) {
    engine::Tweens::Of(first).SetDefaultUpdate(engine::TweenUpdate::PhysicsStep, true);
    engine::Tweens::Of(first).SetTimeScale(0.5f);
    const engine::UpdateMode untouched = engine::Tweens::Of(second).DefaultUpdate();
    EXPECT_EQ(untouched.update, engine::TweenUpdate::Frame);
    EXPECT_FALSE(untouched.ignoreTimeScale);
    EXPECT_EQ(second.GetSystem<engine::TweenSystem>()->TimeScale(), 1);
    EXPECT_EQ(engine::Tweens::Of(first).DefaultUpdate().update, engine::TweenUpdate::PhysicsStep);
}
