#include <gtest/gtest.h>

#include <sstream>

#include "engine/input/Input.h"
#include "engine/input/InputFrame.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/scene/Content.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "../../support/TempFolder.h"

namespace {

// Two scenes in one process, each with its own clock: what one is told leaves the other as new.
struct TwoScenes : ::testing::Test {
    engine::VirtualClock firstClock, secondClock;
    engine::Scene first{firstClock};
    engine::Scene second{secondClock};
};

// A definition asset with one number, for telling which file a context read.
struct Numbered : engine::Asset {
    int number = 0;
    void ReadFields(engine::Fields& f) override { f.Read("number", number); }
};

// A content folder of one template and one asset, which a test rewrites between loads.
struct TwoScenesContent : TwoScenes {
    TwoScenesContent() : previousRoot(engine::Content::Root()) {
        engine::AssetLibrary::Register<Numbered>("TwoScenesNumbered");
        folder.Write("templates/thing.json", R"({"name":"Before"})");
        folder.Write("defs/numbered.json", R"({"type":"TwoScenesNumbered","number":1})");
        engine::Content::SetRoot(folder.Path());
    }
    ~TwoScenesContent() override { engine::Content::SetRoot(previousRoot); }

    TempFolder folder;
    std::filesystem::path previousRoot;
};

}  // namespace

TEST_F(TwoScenesContent, ATemplateLoadedByOneSceneIsNotLoadedForTheOther) {
    const engine::ObjectTemplate& firstThing = first.Context().Templates().Load("templates/thing.json");
    EXPECT_FALSE(second.Context().Templates().IsLoaded("templates/thing.json"));
    folder.Write("templates/thing.json", R"({"name":"After"})");
    EXPECT_EQ(second.Context().Templates().Load("templates/thing.json").Root().Name(), "After");
    EXPECT_EQ(&first.Context().Templates().Load("templates/thing.json"), &firstThing) << "the first keeps what it loaded";
    EXPECT_EQ(firstThing.Root().Name(), "Before");
}

TEST_F(TwoScenesContent, EachSceneReadsItsOwnAssets) {
    const Numbered& one = first.Context().Assets().Load<Numbered>("defs/numbered.json");
    folder.Write("defs/numbered.json", R"({"type":"TwoScenesNumbered","number":2})");
    const Numbered& two = second.Context().Assets().Load<Numbered>("defs/numbered.json");
    EXPECT_NE(&one, &two);
    EXPECT_EQ(one.number, 1);
    EXPECT_EQ(two.number, 2);
}

TEST_F(TwoScenesContent, ScenesGivenOneContextShareWhatItLoaded) {
    engine::EngineContext shared;
    engine::VirtualClock clock;
    engine::Scene a(clock, shared), b(clock, shared);
    const engine::ObjectTemplate& thing = a.Context().Templates().Load("templates/thing.json");
    EXPECT_EQ(&b.Context().Templates().Load("templates/thing.json"), &thing);
    EXPECT_EQ(b.Instantiate(thing).Name(), "Before");
}

TEST_F(TwoScenes, APreferenceWrittenInOneSceneIsNotInTheOthersStore) {
    TempFolder folder;
    first.Context().Prefs().Open(folder / "first.json");
    second.Context().Prefs().Open(folder / "second.json");
    int heardBySecond = 0;
    const int listener = second.Context().Prefs().AddListener([&](std::string_view, const nlohmann::json&) { ++heardBySecond; });
    first.Context().Prefs().SetInt("PlayedLevelCount", 3);
    EXPECT_FALSE(second.Context().Prefs().HasKey("PlayedLevelCount"));
    EXPECT_EQ(heardBySecond, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "second.json"));
    EXPECT_EQ(ReadText(folder / "first.json"), R"({"PlayedLevelCount":3})");
    second.Context().Prefs().RemoveListener(listener);
}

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
    first.AddSystem<engine::ScriptedInput>(firstInput, firstClock,
                                           std::make_shared<const engine::InputScript>(engine::InputScript::Parse(script, "inputs.jsonl")));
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
