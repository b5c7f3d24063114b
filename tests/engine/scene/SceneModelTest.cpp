#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/EngineContext.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/scene/FrameLoop.h"

using namespace engine;

namespace {

// Global because Recorder objects are also made from JSON, where no pointer to a log can be handed
// over.
std::vector<std::string> g_log;

// Writes every callback it gets as "<object>.<callback>".
struct Recorder : Component {
    void Note(const char* what) { g_log.push_back(Owner().Name() + "." + what); }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override {
        // Only the first frame is noted, and likewise the first step below, so the log does not
        // depend on how many frames a test runs.
        if (!framed) Note("frame");
        framed = true;
    }
    void OnPhysicsStep() override {
        if (!stepped) Note("step");
        stepped = true;
    }
    void OnTeardown() override { Note("teardown"); }
    bool framed = false, stepped = false;
};

struct Other : Component {};

// Logs every step and frame it gets, or only the steps.
struct Ticker : Component {
    void OnFrame() override { g_log.push_back(Owner().Name() + ".frame"); }
    void OnPhysicsStep() override { g_log.push_back(Owner().Name() + ".step"); }
};
struct StepTicker : Component {
    void OnPhysicsStep() override { g_log.push_back(Owner().Name() + ".step"); }
};

// Its start makes a new object with a Recorder.
struct Maker : Component {
    void OnStart() override { GetScene()->CreateObject("Made").AddComponent<Recorder>(); }
};

class SceneModel : public testing::Test {
protected:
    // The log outlives each test, so entries from the one before would otherwise show up here.
    SceneModel() { g_log.clear(); }
    // The order of these three matters: the scene uses the clock and the loop uses the scene, and
    // members are built from top to bottom and destroyed in reverse.
    VirtualClock clock;
    Scene scene{clock};
    FrameLoop loop{scene, false};
};

// The parent's own position and rotation differ from those the clone test asks for, so it shows
// which of the two wins. "Asleep" must stay silent until it is activated.
const char* FAMILY = R"({"name":"Parent","position":[5,5],"rotation":30,
    "components":[{"type":"ModelRecorder"}],
    "children":[{"name":"Child","position":[1,0],"components":[{"type":"ModelRecorder"}]},
                {"name":"Asleep","active":false,"components":[{"type":"ModelRecorder"}]}]})";

}  // namespace

TEST_F(SceneModel, CloneRunsCreationCallbacksDuringTheCloneAndStartsBeforeTheFirstFrame) {
    ComponentRegistry::Register<Recorder>("ModelRecorder");
    ObjectTemplate family(nlohmann::json::parse(FAMILY), "family.json", scene.Context());
    SceneObject& parent = scene.Instantiate(family, {2, 3, 0}, 90);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Parent.create", "Parent.enable", "Child.create", "Child.enable"}));
    // The clone is placed where asked, its children through it.
    EXPECT_EQ(parent.Position(), Vec3(2, 3, 0));
    EXPECT_NEAR(parent.FindChild("Child")->Position().x, 2, 1e-5);
    EXPECT_NEAR(parent.FindChild("Child")->Position().y, 4, 1e-5);

    g_log.clear();
    loop.RunFrame();   // 1/60 s: no physics step is owed yet
    loop.RunFrame();   // 2/60 s: the first step
    EXPECT_EQ(g_log, (std::vector<std::string>{"Parent.start", "Child.start", "Parent.frame", "Child.frame",
                                               "Parent.step", "Child.step"}));
}

TEST_F(SceneModel, AnInactiveObjectWakesUpWhenActivated) {
    ComponentRegistry::Register<Recorder>("ModelRecorder");
    ObjectTemplate family(nlohmann::json::parse(FAMILY), "family.json", scene.Context());
    SceneObject& parent = scene.Instantiate(family);
    SceneObject* asleep = parent.FindChild("Asleep");
    ASSERT_NE(asleep, nullptr);
    EXPECT_FALSE(asleep->ActiveInHierarchy());
    g_log.clear();
    asleep->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Asleep.create", "Asleep.enable"}));
    g_log.clear();
    parent.SetActive(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Parent.disable", "Child.disable", "Asleep.disable"}));
    EXPECT_FALSE(asleep->ActiveInHierarchy());
    EXPECT_TRUE(asleep->ActiveSelf());
}

TEST_F(SceneModel, LookupsFindActiveObjectsOnly) {
    SceneObject& root = scene.CreateObject("Root");
    SceneObject& hidden = scene.CreateObject("Hidden", &root);
    SceneObject& shown = scene.CreateObject("Shown", &root);
    SceneObject& deep = scene.CreateObject("Deep", &shown);
    Other& inHidden = hidden.AddComponent<Other>();
    Other& inDeep = deep.AddComponent<Other>();
    // Hidden comes before Shown, so its component would be found first if it were not inactive.
    // That is what the search including inactive objects returns.
    hidden.SetActive(false);

    EXPECT_EQ(scene.FindComponent<Other>(), &inDeep);
    EXPECT_EQ(root.GetComponentInChildren<Other>(), &inDeep);
    EXPECT_EQ(root.GetComponentInChildren<Other>(/*includeInactive*/ true), &inHidden);
    // GetComponent looks at the object itself and not below it.
    EXPECT_EQ(root.GetComponent<Other>(), nullptr);
    EXPECT_EQ(root.FindChild("Shown/Deep"), &deep);
    EXPECT_EQ(root.FindChild("Deep"), nullptr);   // only direct children by name
}

TEST_F(SceneModel, DestroyTakesTheChildrenAtTheEndOfTheFrame) {
    SceneObject& parent = scene.CreateObject("Parent");
    SceneObject& child = scene.CreateObject("Child", &parent);
    child.AddComponent<Recorder>();
    Ref<SceneObject> parentRef(parent), childRef(child);
    g_log.clear();
    scene.Destroy(parent);
    scene.Destroy(parent);   // a second request changes nothing
    // Until the end of the frame the objects stay alive and no callback has run.
    EXPECT_TRUE(childRef);
    EXPECT_TRUE(g_log.empty());
    loop.RunFrame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    // The parent has no Recorder, so the lines come from the child alone, with disable ahead of
    // teardown. Each appears once despite the repeated request.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Child.disable", "Child.teardown"}));
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(SceneModel, DestroyingAChildAndItsParentInOneFrameTearsDownOnce) {
    SceneObject& parent = scene.CreateObject("Parent");
    SceneObject& child = scene.CreateObject("Child", &parent);
    child.AddComponent<Recorder>();
    g_log.clear();
    // The child is now due twice, by its own request and as part of its parent, and must still be
    // torn down only once.
    scene.Destroy(child);
    scene.Destroy(parent);
    loop.RunFrame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"Child.disable", "Child.teardown"}));
}

TEST_F(SceneModel, AComponentCanBeDestroyedAloneAndItsRefReadsNone) {
    SceneObject& o = scene.CreateObject("Holder");
    Recorder& r = o.AddComponent<Recorder>();
    Other& keep = o.AddComponent<Other>();
    Ref<Recorder> ref(r);
    // Destroying a component leaves its object in place along with the other components on it.
    scene.Destroy(r);
    loop.RunFrame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(o.GetComponent<Other>(), &keep);
}

TEST_F(SceneModel, StagesCallWhatHasTheCallbackInCreationOrderWhileOthersComeAndGo) {
    scene.CreateObject("A").AddComponent<Ticker>();
    scene.CreateObject("B").AddComponent<Other>();
    scene.CreateObject("C").AddComponent<StepTicker>();
    Ticker& d = scene.CreateObject("D").AddComponent<Ticker>();
    d.SetEnabled(false);
    SceneObject& e = scene.CreateObject("E");
    e.AddComponent<Ticker>();
    loop.RunFrame();
    loop.RunFrame();   // the first step
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.frame", "E.frame", "A.step", "C.step", "E.step", "A.frame",
                                               "E.frame"}));

    // A component passed over while disabled is called once enabled, in its place.
    g_log.clear();
    d.SetEnabled(true);
    e.SetActive(false);
    scene.Destroy(*scene.FindObject("A"));
    scene.CreateObject("F").AddComponent<StepTicker>();
    while (scene.PhysicsStepCount() < 2) loop.RunFrame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"C.step", "D.step", "F.step", "D.frame"}));
}

TEST_F(SceneModel, AComponentMadeByAnothersStartStartsBeforeItsFirstFrameInTheSameFrame) {
    scene.CreateObject("Maker").AddComponent<Maker>();
    SceneObject& late = scene.CreateObject("Late");
    late.SetActive(false);
    late.AddComponent<Recorder>();
    loop.RunFrame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"Made.create", "Made.enable", "Made.start", "Made.frame"}));
    for (int i = 0; i < 5; ++i) loop.RunFrame();
    g_log.clear();
    late.SetActive(true);
    loop.RunFrame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"Late.create", "Late.enable", "Late.start", "Late.frame"}));
}
