#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "../../support/AllocationCount.h"

using namespace engine;

namespace {
struct Probe : Component {
    std::vector<std::string>* log;
    // The argument given to AddComponent arrives here.
    explicit Probe(std::vector<std::string>* l) : log(l) {}
    void OnCreate() override { log->push_back("create"); }
    void OnStart() override { log->push_back("start"); }
    void OnTeardown() override { log->push_back("teardown"); }
};
}  // namespace

TEST(Scene, RefReadsNoneAfterDestructionCompletes) {
    VirtualClock clock;
    Scene scene(clock);
    std::vector<std::string> log;
    SceneObject& o = scene.CreateObject("A");
    Probe& p = o.AddComponent<Probe>(&log);
    Ref<Probe> ref(p);
    scene.RunStarts();
    scene.Destroy(o);
    EXPECT_TRUE(ref);
    scene.RunEndOfFrame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(log, (std::vector<std::string>{"create", "start", "teardown"}));
}

// A character leaving at the door is switched off and destroyed mid-level: once the scene has done
// it once, walking the hierarchy for it takes no memory.
TEST(Scene, DeactivatingAndDestroyingATreeAllocatesNothingOnceWarmedUp) {
    if (!test_support::CountsAllocations()) GTEST_SKIP() << "allocations are not counted under the sanitizers";
    VirtualClock clock;
    Scene scene(clock);
    std::vector<std::string> log;
    log.reserve(64);
    const auto tree = [&] {
        SceneObject& root = scene.CreateObject("Root");
        for (int i = 0; i < 3; ++i) scene.CreateObject("Child", &root).AddComponent<Probe>(&log);
        scene.RunStarts();
        return &root;
    };
    const auto leave = [&](SceneObject& root) {
        root.SetActive(false);
        root.SetActive(true);
        scene.Destroy(root);
        scene.RunEndOfFrame();
    };
    leave(*tree());
    SceneObject* second = tree();
    log.clear();
    const long before = test_support::AllocationCount();
    leave(*second);
    EXPECT_EQ(test_support::AllocationCount() - before, 0);
    EXPECT_EQ(log, std::vector<std::string>(3, "teardown"));
    EXPECT_TRUE(scene.Roots().empty());
}
