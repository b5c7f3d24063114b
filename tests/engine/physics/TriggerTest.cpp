#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestScene.h"
#include "engine/physics/TriggerListener.h"

using namespace engine;
using physics_test::CaseName;
using physics_test::PhysicsTestScene;

namespace {

using Lines = std::vector<std::string>;

// Writes "<own object> <event> <other object>" for every trigger notification it receives.
struct TriggerLog : TriggerListener {
    explicit TriggerLog(Lines& lines) : _lines(lines) {}
    std::function<void(Collider&)> onEnter;

protected:
    void OnTriggerEnter(Collider& other) override {
        Write("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override { Write("stay", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }

private:
    void Write(const char* event, Collider& other) { _lines.push_back(Owner().Name() + " " + event + " " + other.Owner().Name()); }
    Lines& _lines;
};

// A base of its own so the lines outlive the scene: tearing the scene down sends exits too.
struct TriggerLines {
    Lines lines;
};

struct TriggerScene : TriggerLines, PhysicsTestScene {
    // A static trigger area, like a key or a door.
    SceneObject& Area(const std::string& name, Vec2 at, Vec2 size = {1, 1}) {
        SceneObject& o = StaticBox(name, at, size, Layers::DEFAULT, /*trigger=*/true);
        o.AddComponent<TriggerLog>(lines);
        return o;
    }
    // A character-like body with a solid box, moved only by MovePosition.
    Rigidbody2D& Walker(const std::string& name, Vec2 at) {
        Rigidbody2D& body = BoxBody(name, at, {0.5f, 0.5f});
        body.gravityScale = 0;
        body.Owner().AddComponent<TriggerLog>(lines);
        return body;
    }
    Lines Take() { return std::exchange(lines, {}); }
};

}  // namespace

TEST(Triggers, EnterStayAndExitReachBothSidesOncePerStep) {
    TriggerScene t;
    t.Area("Key", {0, 0});
    Rigidbody2D& hero = t.Walker("Hero", {-2, 0});
    std::vector<Lines> perStep;
    for (int i = 0; i < 8; ++i) {   // x = -1.5, -1, ..., 2; overlapping at -0.5, 0 and 0.5
        hero.MovePosition(hero.Position() + Vec2{0.5f, 0});
        t.Step();
        perStep.push_back(t.Take());
    }
    const Lines none;
    EXPECT_EQ(perStep[0], none);
    EXPECT_EQ(perStep[1], none);
    EXPECT_EQ(perStep[2], (Lines{"Key enter Hero", "Hero enter Key"}));   // in the step the move made them overlap
    EXPECT_EQ(perStep[3], (Lines{"Key stay Hero", "Hero stay Key"}));
    EXPECT_EQ(perStep[4], (Lines{"Key stay Hero", "Hero stay Key"}));
    EXPECT_EQ(perStep[5], (Lines{"Key exit Hero", "Hero exit Key"}));
    EXPECT_EQ(perStep[6], none);
}

namespace {
struct PairCase {
    const char* what;
    BodyType bodyType;
    bool withBody;          // the second object has a body, or is a static collider
    bool secondIsTrigger;
    bool layersCollide;
    int expectedEnters;     // notifications in all, both sides
};
}  // namespace

class TriggerPairs : public testing::TestWithParam<PairCase> {};

TEST_P(TriggerPairs, ReportOnlyPairsWithABodyOnLayersThatCollide) {
    const PairCase& c = GetParam();
    TriggerScene t;
    if (!c.layersCollide) t.world.SetLayersCollide(Layers::DEFAULT, 7, false);
    t.Area("Area", {0, 0});
    SceneObject& other = t.Object("Other", {0.2f, 0}, 7);
    other.SetActive(false);
    if (c.withBody) other.AddComponent<Rigidbody2D>().bodyType = c.bodyType;
    other.AddComponent<BoxCollider2D>().isTrigger = c.secondIsTrigger;
    other.AddComponent<TriggerLog>(t.lines);
    other.SetActive(true);
    t.Step();
    EXPECT_EQ(static_cast<int>(t.lines.size()), c.expectedEnters) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerPairs,
    testing::Values(PairCase{"dynamic body", BodyType::Dynamic, true, false, true, 2},
                    PairCase{"kinematic body", BodyType::Kinematic, true, false, true, 2},
                    PairCase{"trigger on a dynamic body", BodyType::Dynamic, true, true, true, 2},
                    PairCase{"static collider", BodyType::Static, false, false, true, 0},
                    PairCase{"static trigger", BodyType::Static, false, true, true, 0},
                    PairCase{"layers that pass through each other", BodyType::Dynamic, true, false, false, 0}),
    [](const auto& test) { return CaseName(test.param.what); });

namespace {
struct ListenerCase {
    const char* what;
    bool areaListens;
    bool heroListens;
    Lines overlapping;      // what a step of the walk over the area tells, enter to exit
};
}  // namespace

class TriggerListeners : public testing::TestWithParam<ListenerCase> {};

// Whichever side listens, the trigger's or the solid body's, keeps the pair and hears all of it.
TEST_P(TriggerListeners, OnlyTheListeningSidesHearAPairAndEitherKeepsIt) {
    const ListenerCase& c = GetParam();
    TriggerScene t;
    SceneObject& key = t.StaticBox("Key", {0, 0}, {1, 1}, Layers::DEFAULT, /*trigger=*/true);
    if (c.areaListens) key.AddComponent<TriggerLog>(t.lines);
    Rigidbody2D& hero = t.BoxBody("Hero", {-2, 0}, {0.5f, 0.5f});
    hero.gravityScale = 0;
    if (c.heroListens) hero.Owner().AddComponent<TriggerLog>(t.lines);
    for (int i = 0; i < 8; ++i) {
        hero.MovePosition(hero.Position() + Vec2{0.5f, 0});
        t.Step();
    }
    EXPECT_EQ(t.Take(), c.overlapping) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerListeners,
    testing::Values(ListenerCase{"area", true, false, {"Key enter Hero", "Key stay Hero", "Key stay Hero", "Key exit Hero"}},
                    ListenerCase{"hero", false, true, {"Hero enter Key", "Hero stay Key", "Hero stay Key", "Hero exit Key"}},
                    ListenerCase{"neither", false, false, {}}),
    [](const auto& test) { return CaseName(test.param.what); });

TEST(Triggers, AnObjectGivenItsFirstListenerHearsTheEnterOfWhatItAlreadyTouches) {
    TriggerScene t;
    t.StaticBox("Key", {0, 0}, {1, 1}, Layers::DEFAULT, /*trigger=*/true);
    Rigidbody2D& hero = t.BoxBody("Hero", {0.2f, 0}, {0.5f, 0.5f});
    hero.gravityScale = 0;
    t.Step(2);
    hero.Owner().AddComponent<TriggerLog>(t.lines);
    t.Step();
    EXPECT_EQ(t.Take(), (Lines{"Hero enter Key"}));
    t.Step();
    EXPECT_EQ(t.Take(), (Lines{"Hero stay Key"}));
}

TEST(Triggers, ShapesOfOneBodyNeverTriggerEachOther) {
    TriggerScene t;
    Rigidbody2D& hero = t.Walker("Hero", {0, 0});
    SceneObject& sensor = t.scene.CreateObject("Sensor", &hero.Owner());
    sensor.AddComponent<TriggerLog>(t.lines);
    sensor.AddComponent<BoxCollider2D>().isTrigger = true;
    t.world.SyncTransforms();
    t.Step(2);
    EXPECT_TRUE(t.lines.empty());
}

TEST(Triggers, DestroyedObjectSendsExitToBothSidesWhenTheFrameEnds) {
    TriggerScene t;
    t.Area("Key", {0, 0});
    Rigidbody2D& hero = t.Walker("Hero", {0, 0});
    t.Step();
    EXPECT_EQ(t.Take(), (Lines{"Key enter Hero", "Hero enter Key"}));
    t.scene.Destroy(hero.Owner());
    t.Step();   // still in the scene until the end of the frame
    EXPECT_EQ(t.Take(), (Lines{"Key stay Hero", "Hero stay Key"}));
    t.EndFrame();
    EXPECT_EQ(t.Take(), (Lines{"Key exit Hero", "Hero exit Key"}));
    t.Step();
    EXPECT_TRUE(t.lines.empty());
}

TEST(Triggers, DeactivatedObjectSendsExitAtOnceAndEntersAgainWhenBack) {
    TriggerScene t;
    SceneObject& key = t.Area("Key", {0, 0});
    t.Walker("Hero", {0, 0});
    t.Step();
    t.Take();
    key.SetActive(false);
    EXPECT_EQ(t.Take(), (Lines{"Key exit Hero", "Hero exit Key"}));
    t.Step();
    EXPECT_TRUE(t.Take().empty());
    key.SetActive(true);
    t.Step();
    EXPECT_EQ(t.Take(), (Lines{"Key enter Hero", "Hero enter Key"}));
}

TEST(Triggers, DisabledColliderSendsExit) {
    TriggerScene t;
    t.Area("Key", {0, 0});
    Rigidbody2D& hero = t.Walker("Hero", {0, 0});
    t.Step();
    t.Take();
    hero.Owner().GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(t.Take(), (Lines{"Key exit Hero", "Hero exit Key"}));
    t.Step();
    EXPECT_TRUE(t.Take().empty());
}

TEST(Triggers, HandlerMayDestroyItsOwnObjectWhileOthersStillGetTheirNotifications) {
    TriggerScene t;
    SceneObject& key = t.Area("Key", {0, 0});
    int claims = 0;
    key.GetComponent<TriggerLog>()->onEnter = [&](Collider&) {
        ++claims;
        t.scene.Destroy(key);
    };
    t.Walker("Hero", {-0.1f, 0});
    t.Walker("Bot", {0.1f, 0});
    t.Step();   // both touch the key in the same step
    EXPECT_EQ(claims, 2);   // a key must guard against a second claim itself
    EXPECT_EQ(t.Take(), (Lines{"Key enter Hero", "Hero enter Key", "Key enter Bot", "Bot enter Key"}));
    t.EndFrame();
    EXPECT_EQ(t.Take(), (Lines{"Key exit Hero", "Hero exit Key", "Key exit Bot", "Bot exit Key"}));
    t.Step();
    EXPECT_TRUE(t.lines.empty());
}

TEST(Triggers, HandlerDeactivatingAnotherAreaCancelsThatAreasPendingEnter) {
    TriggerScene t;
    t.Area("Switch", {0, 0});
    SceneObject& gate = t.Area("Gate", {0.3f, 0});
    t.Walker("Hero", {0.1f, 0});   // in both areas from the first step
    t.scene.FindObject("Switch")->GetComponent<TriggerLog>()->onEnter = [&](Collider&) { gate.SetActive(false); };
    t.Step();
    EXPECT_EQ(t.Take(), (Lines{"Switch enter Hero", "Hero enter Switch"}));   // no exit for an enter never sent
    gate.SetActive(true);
    t.Step();
    EXPECT_EQ(t.Take(), (Lines{"Gate enter Hero", "Hero enter Gate", "Switch stay Hero", "Hero stay Switch"}));
}

// The pair leaves between its two deliveries: the side not yet told hears only the farewell.
TEST(Triggers, HandlerTakingItsOwnAreaOutOfPlayOnEnterCancelsTheOtherSidesEnter) {
    TriggerScene t;
    SceneObject& key = t.Area("Key", {0, 0});
    key.GetComponent<TriggerLog>()->onEnter = [&](Collider&) { key.SetActive(false); };
    t.Area("Door", {0.3f, 0});
    t.Walker("Hero", {0.1f, 0});   // in both areas from the first step
    t.Step();
    EXPECT_EQ(t.Take(), (Lines{"Key enter Hero", "Key exit Hero", "Hero exit Key", "Door enter Hero", "Hero enter Door"}));
    t.Step();
    EXPECT_EQ(t.Take(), (Lines{"Door stay Hero", "Hero stay Door"}));
}

TEST(Triggers, HandlerMayCreateTriggerAreasThatReportFromTheNextStep) {
    TriggerScene t;
    SceneObject& key = t.Area("Key", {0, 0});
    key.GetComponent<TriggerLog>()->onEnter = [&](Collider&) { t.Area("Sparkle", {0, 0}, {0.2f, 0.2f}); };
    t.Walker("Hero", {0, 0});
    t.Step();
    EXPECT_EQ(t.Take(), (Lines{"Key enter Hero", "Hero enter Key"}));
    t.Step();
    // A step's exits come first, then its enters, then its stays; each in order of creation.
    EXPECT_EQ(t.Take(), (Lines{"Hero enter Sparkle", "Sparkle enter Hero", "Key stay Hero", "Hero stay Key"}));
}
