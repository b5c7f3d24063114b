#include <gtest/gtest.h>

#include "engine/scene/EngineContext.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/time/Routine.h"

using namespace engine;

namespace {
struct Marker : Component {};
struct Counter : Component {
    int Steps = 0;
    Ref<Marker> Target;
    int frames = 0, physics = 0;
    void ReadFields(Fields& f) override {
        f.Read("Steps", Steps);
        f.Read("Target", Target);
    }
    void OnStart() override { StartRoutine(Run()); }
    Routine Run() {
        // The loop runs to 1.0, so this half second passes once; the routine then waits for one
        // physics step and ends, which leaves both counts at 1.
        co_await WaitSeconds{0.5};
        ++frames;
        co_await WaitPhysicsStep{};
        ++physics;
    }
};
}  // namespace

TEST(ObjectTemplate, BuildsFieldsAndReferencesAndRunsRoutines) {
    engine::EngineContext context;
    ComponentRegistry::Register<Marker>("SmokeMarker");
    ComponentRegistry::Register<Counter>("SmokeCounter");
    ObjectTemplate t(nlohmann::json::parse(R"({"name":"Root","position":[5,5],
        "components":[{"type":"SmokeCounter","Steps":3,"Target":{"object":"Child"}}],
        "children":[{"name":"Child","components":[{"type":"SmokeMarker"}]}]})"), "smoke.json", context);
    VirtualClock clock;
    Scene scene(clock);
    SceneObject& root = scene.Instantiate(t, {1, 2, 0}, 0);
    auto* c = root.GetComponent<Counter>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Steps, 3);
    EXPECT_EQ(c->Target.Get(), root.FindChild("Child")->GetComponent<Marker>());
    EXPECT_EQ(root.Position(), Vec3(1, 2, 0));
    FrameLoop loop(scene, false);
    loop.RunUntil(1.0);
    EXPECT_EQ(c->frames, 1);
    EXPECT_EQ(c->physics, 1);
}

TEST(ObjectTemplate, UnknownFieldNamesFileObjectAndField) {
    engine::EngineContext context;
    ComponentRegistry::Register<Counter>("SmokeCounter");
    try {
        ObjectTemplate t(nlohmann::json::parse(R"({"name":"Root","components":[{"type":"SmokeCounter","Stepz":3}]})"),
                         "bad.json", context);
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "bad.json: object 'Root': field 'Stepz': unknown field");
    }
}
