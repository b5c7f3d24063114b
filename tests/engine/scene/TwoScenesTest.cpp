#include <gtest/gtest.h>

#include <sstream>

#include "engine/input/Input.h"
#include "engine/input/InputFrame.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/scene/FrameLoop.h"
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

TEST_F(TwoScenes, EachHasItsOwnLayerCollisionMatrix) {
    auto& firstWorld = first.AddSystem<engine::PhysicsWorld>();
    auto& secondWorld = second.AddSystem<engine::PhysicsWorld>();
    firstWorld.SetLayersCollide(3, 4, false);
    EXPECT_FALSE(firstWorld.LayersCollide(4, 3));
    EXPECT_TRUE(secondWorld.LayersCollide(4, 3));
    EXPECT_EQ(secondWorld.CollisionMask(3), ~0u);
}

TEST_F(TwoScenes, InputPressedInOneIsNotSeenInTheOther) {
    std::istringstream script(R"({"t":0,"press":"jump"}
{"t":0,"press":"right"})");
    engine::Input& firstInput = engine::Input::Of(first);
    first.AddSystem<engine::InputFrame>(firstInput);
    first.AddSystem<engine::ScriptedInput>(firstInput, firstClock, engine::ScriptedInput::Parse(script, "inputs.jsonl"));
    engine::Input& secondInput = engine::Input::Of(second);
    second.AddSystem<engine::InputFrame>(secondInput);
    engine::FrameLoop(first, false).RunFrame();
    engine::FrameLoop(second, false).RunFrame();
    EXPECT_TRUE(firstInput.GetButtonDown(engine::Input::JUMP));
    EXPECT_EQ(firstInput.GetAxis(engine::Input::HORIZONTAL), 1);
    EXPECT_FALSE(secondInput.GetButton(engine::Input::JUMP));
    EXPECT_EQ(secondInput.GetAxis(engine::Input::HORIZONTAL), 0);

    secondInput.SetHeld(true);   // a full-screen ad over the second game
    EXPECT_TRUE(firstInput.GetButton(engine::Input::JUMP));
    EXPECT_FALSE(firstInput.Held());
    EXPECT_EQ(&engine::Input::Of(first), &firstInput);   // one per scene, found again
}
