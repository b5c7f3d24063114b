#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/EngineContext.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"

using namespace engine;

namespace {
// Carries nothing; it is only there to be found by type.
struct Probe : Component {};

// Asks for the next scene from one of the places game code runs during a frame, then goes on
// using itself, as a button handler or a finished animation would.
struct SceneLoader : Component {
    enum class From { FrameCallback, DelayedTask, Routine };
    From from = From::FrameCallback;
    const ObjectTemplate* next = nullptr;
    std::vector<std::string>* log = nullptr;
    bool requested = false;

    void OnStart() override {
        // Even a delay of 0 waits for the scheduler's turn, which comes after the frame callbacks:
        // the expected log has "old frame" ahead of the request.
        if (from == From::DelayedTask) GetScene()->GetScheduler().Delay(0, [this] { Load(); }, this);
        // The routine gets to its first wait before the frame callbacks run, so in this case the
        // request comes ahead of "kept frame".
        if (from == From::Routine) StartRoutine(LoadThenWait());
    }
    void OnFrame() override {
        // The flag limits the loader to one request.
        if (from == From::FrameCallback && !requested) Load();
    }
    void OnTeardown() override { log->push_back("loader torn down"); }

    void Load() {
        // The loader belongs to the scene being replaced. If the load happened at once, the two
        // lines after this one would use a destroyed object.
        GetScene()->LoadScene(*next);
        requested = true;
        log->push_back(GetScene()->FindObject("Next") ? "next built at once" : "next waits for the frame's end");
    }
    engine::Routine LoadThenWait() {
        Load();
        // This wait must never finish: the routine belongs to the loader and has to end with it.
        co_await WaitSeconds{1};
        log->push_back("routine outlived its scene");
    }
};

// Comes after the loader in creation order, so the frame loop reaches it after the request.
struct Bystander : Component {
    std::string name;
    std::vector<std::string>* log = nullptr;
    void OnFrame() override { log->push_back(name + " frame"); }
    void OnTeardown() override { log->push_back(name + " torn down"); }
};
}  // namespace

TEST(SceneLoad, ASurvivorKeepsItsWholeTreeWhileTheRestIsDestroyed) {
    VirtualClock clock;
    Scene scene(clock);
    SceneObject& manager = scene.CreateObject("Manager");
    SceneObject& child = scene.CreateObject("Child", &manager);
    child.MarkSurvivesSceneLoad();   // marks the root it belongs to
    SceneObject& level = scene.CreateObject("Level");
    Ref<SceneObject> managerRef(manager), childRef(child), levelRef(level);

    ObjectTemplate next(nlohmann::json::parse(R"({"name":"Next"})"), "next.json", scene.Context());
    scene.LoadScene(next);
    EXPECT_TRUE(managerRef);
    EXPECT_TRUE(childRef);
    EXPECT_FALSE(levelRef);
    EXPECT_NE(scene.FindObject("Next"), nullptr);
}

TEST(SceneLoad, FindComponentSkipsInactiveAndDestroyedObjects) {
    VirtualClock clock;
    Scene scene(clock);
    SceneObject& parent = scene.CreateObject("Inactive");
    scene.CreateObject("Child", &parent).AddComponent<Probe>();
    // The child stays active itself; it is skipped because its parent is not.
    parent.SetActive(false);
    SceneObject& doomed = scene.CreateObject("Doomed");
    doomed.AddComponent<Probe>();
    // Destroy only makes the request, and RunEndOfFrame carries it out, here without a frame loop.
    scene.Destroy(doomed);
    scene.RunEndOfFrame();
    EXPECT_EQ(scene.FindComponent<Probe>(), nullptr);

    auto& live = scene.CreateObject("Live").AddComponent<Probe>();
    EXPECT_EQ(scene.FindComponent<Probe>(), &live);
    parent.SetActive(true);
    // The probe below "Inactive" was created before the one on "Live", so it comes first again as
    // soon as its parent is active.
    EXPECT_NE(scene.FindComponent<Probe>(), &live) << "the first in creation order wins";
}

TEST(SceneLoad, AnObjectAuthoredInactiveStaysInactiveInTheCloneUntilActivated) {
    engine::EngineContext context;
    struct Created : Component {
        bool created = false;
        void OnCreate() override { created = true; }
    };
    ComponentRegistry::Register<Created>("SceneLoadCreated");
    ObjectTemplate t(nlohmann::json::parse(R"({"name":"Root","children":[{"name":"Off","active":false,
        "children":[{"name":"Inner","components":[{"type":"SceneLoadCreated"}]}]}]})"), "inactive.json", context);
    VirtualClock clock;
    Scene scene(clock);
    SceneObject& root = scene.Instantiate(t);
    SceneObject* inner = root.FindChild("Off/Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_FALSE(inner->ActiveInHierarchy());
    EXPECT_FALSE(inner->GetComponent<Created>()->created);
    EXPECT_EQ(scene.FindComponent<Created>(), nullptr);

    root.FindChild("Off")->SetActive(true);
    EXPECT_TRUE(inner->GetComponent<Created>()->created);
}

TEST(SceneLoad, ALoadAskedForDuringAFrameCompletesAtTheFramesEnd) {
    engine::EngineContext context;
    struct Case {
        const char* name;
        SceneLoader::From from;
        std::vector<std::string> log;   // what the frame of the request shows
    };
    const std::vector<Case> cases = {
        {"frame callback", SceneLoader::From::FrameCallback,
         {"kept frame", "next waits for the frame's end", "loader torn down", "old torn down"}},
        {"delayed task", SceneLoader::From::DelayedTask,
         {"kept frame", "old frame", "next waits for the frame's end", "loader torn down", "old torn down"}},
        {"routine", SceneLoader::From::Routine,
         {"next waits for the frame's end", "kept frame", "loader torn down", "old torn down"}},
    };
    ObjectTemplate next(nlohmann::json::parse(R"({"name":"Next"})"), "next.json", context);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;   // outlives the scene: the survivor is torn down with it
        VirtualClock clock;
        Scene scene(clock);
        FrameLoop loop(scene, false);
        SceneObject& manager = scene.CreateObject("Manager");
        manager.MarkSurvivesSceneLoad();
        auto& kept = manager.AddComponent<Bystander>();
        kept.name = "kept";
        kept.log = &log;
        auto& loader = scene.CreateObject("Loader").AddComponent<SceneLoader>();
        loader.from = c.from;
        loader.next = &next;
        loader.log = &log;
        auto& old = scene.CreateObject("Old").AddComponent<Bystander>();
        old.name = "old";
        old.log = &log;
        Ref<Component> loaderRef(loader), oldRef(old), keptRef(kept);

        loop.RunFrame();
        EXPECT_EQ(log, c.log);
        EXPECT_FALSE(loaderRef);
        EXPECT_FALSE(oldRef);
        ASSERT_TRUE(keptRef);
        EXPECT_NE(scene.FindObject("Next"), nullptr);
        EXPECT_EQ(scene.Roots().size(), 2u);

        log.clear();
        loop.RunUntil(clock.Now() + 1.5);
        EXPECT_EQ(log.front(), "kept frame") << "the survivor goes on as before";
        EXPECT_EQ(std::count(log.begin(), log.end(), "routine outlived its scene"), 0);
    }
}
