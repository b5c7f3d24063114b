#include <gtest/gtest.h>

#include "core/ToSingleton.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "../support/LogCapture.h"

using namespace tagalong;
using engine::LogLevel;

namespace {

struct ProbeManager : ToSingleton<ProbeManager> {
    // Lets a test deliver the quit notice to one component without quitting the whole scene.
    void TellQuit() { OnApplicationQuit(); }
};
struct OtherManager : ToSingleton<OtherManager> {};

class ToSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
    }
    void TearDown() override {
    }
    engine::VirtualClock clock;
    engine::Scene scene{clock};
};

}  // namespace

TEST_F(ToSingletonTest, NoneWithoutAComponentAndFoundFromTheFirstCallAfterOneExists) {
    LogCapture log;
    EXPECT_EQ(ProbeManager::Instance(&scene), nullptr);
    EXPECT_EQ(ProbeManager::Instance(&scene), nullptr);
    auto& created = scene.CreateObject("Manager").AddComponent<ProbeManager>();
    EXPECT_EQ(ProbeManager::Instance(&scene), &created);
    EXPECT_TRUE(log.lines.empty()) << "a missing singleton is not an error";
}

TEST_F(ToSingletonTest, SearchesAgainOnceTheCachedInstanceIsDestroyed) {
    auto& first = scene.CreateObject("First").AddComponent<ProbeManager>();
    auto& second = scene.CreateObject("Second").AddComponent<ProbeManager>();
    EXPECT_EQ(ProbeManager::Instance(&scene), &first);

    scene.Destroy(first.Owner());
    scene.RunEndOfFrame();
    EXPECT_EQ(ProbeManager::Instance(&scene), &second);

    scene.Destroy(second.Owner());
    scene.RunEndOfFrame();
    EXPECT_EQ(ProbeManager::Instance(&scene), nullptr);
}

TEST_F(ToSingletonTest, AComponentOnAnInactiveObjectIsNotFound) {
    engine::SceneObject& object = scene.CreateObject("Sleeping");
    object.AddComponent<ProbeManager>();
    object.SetActive(false);
    EXPECT_EQ(ProbeManager::Instance(&scene), nullptr);
}

TEST_F(ToSingletonTest, AfterQuitItWarnsAndAnswersNoneWhileAnotherTypeStillAnswers) {
    auto& probe = scene.CreateObject("Probe").AddComponent<ProbeManager>();
    auto& other = scene.CreateObject("Other").AddComponent<OtherManager>();
    ASSERT_EQ(ProbeManager::Instance(&scene), &probe);
    probe.TellQuit();

    LogCapture log;
    EXPECT_EQ(ProbeManager::Instance(&scene), nullptr) << "even though the component still exists";
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, LogLevel::Warning);
    EXPECT_EQ(log.lines[0].second, "[Singleton] Instance 'ProbeManager' already destroyed. Returning null.");
    EXPECT_EQ(OtherManager::Instance(&scene), &other);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(ToSingletonTest, TheScenesQuitTellsEverySingleton) {
    scene.CreateObject("Probe").AddComponent<ProbeManager>();
    scene.CreateObject("Other").AddComponent<OtherManager>();
    scene.Quit();
    LogCapture log;
    EXPECT_EQ(ProbeManager::Instance(&scene), nullptr);
    EXPECT_EQ(OtherManager::Instance(&scene), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(ToSingletonTest, EachSceneFindsItsOwnAndAQuitInOneLeavesTheOther) {
    auto& here = scene.CreateObject("Probe").AddComponent<ProbeManager>();
    engine::VirtualClock otherClock;
    engine::Scene other{otherClock};
    EXPECT_EQ(ProbeManager::Instance(&other), nullptr) << "the first scene's manager is not the second's";
    auto& there = other.CreateObject("Probe").AddComponent<ProbeManager>();
    EXPECT_EQ(ProbeManager::Instance(&scene), &here);
    EXPECT_EQ(ProbeManager::Instance(&other), &there);

    scene.Quit();
    LogCapture log;
    EXPECT_EQ(ProbeManager::Instance(&scene), nullptr);
    EXPECT_EQ(ProbeManager::Instance(&other), &there);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(ProbeManager::Instance(nullptr), nullptr);
}
