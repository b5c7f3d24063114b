/*
 * Checks that a Ref stays valid after Destroy and reads none once RunEndOfFrame has completed the
 * destruction. The test calls the scene's stages by hand, without a frame loop, and the log shows
 * that each callback ran once.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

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
