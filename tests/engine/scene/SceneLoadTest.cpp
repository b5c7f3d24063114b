#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

using namespace engine;

namespace {
struct Probe : Component {};
}  // namespace

TEST(SceneLoad, ASurvivorKeepsItsWholeTreeWhileTheRestIsDestroyed) {
    VirtualClock clock;
    Scene scene(clock);
    SceneObject& manager = scene.CreateObject("Manager");
    SceneObject& child = scene.CreateObject("Child", &manager);
    child.MarkSurvivesSceneLoad();   // marks the root it belongs to
    SceneObject& level = scene.CreateObject("Level");
    Ref<SceneObject> managerRef(manager), childRef(child), levelRef(level);

    ObjectTemplate next(nlohmann::json::parse(R"({"name":"Next"})"), "next.json");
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
    parent.SetActive(false);
    SceneObject& doomed = scene.CreateObject("Doomed");
    doomed.AddComponent<Probe>();
    scene.Destroy(doomed);
    scene.RunEndOfFrame();
    EXPECT_EQ(scene.FindComponent<Probe>(), nullptr);

    auto& live = scene.CreateObject("Live").AddComponent<Probe>();
    EXPECT_EQ(scene.FindComponent<Probe>(), &live);
    parent.SetActive(true);
    EXPECT_NE(scene.FindComponent<Probe>(), &live) << "the first in creation order wins";
}

TEST(SceneLoad, AnObjectAuthoredInactiveStaysInactiveInTheCloneUntilActivated) {
    struct Created : Component {
        bool created = false;
        void OnCreate() override { created = true; }
    };
    ComponentRegistry::Register<Created>("SceneLoadCreated");
    ObjectTemplate t(nlohmann::json::parse(R"({"name":"Root","children":[{"name":"Off","active":false,
        "children":[{"name":"Inner","components":[{"type":"SceneLoadCreated"}]}]}]})"), "inactive.json");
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
