#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/DontDestroyOnLoad.h"
#include "core/Init.h"
#include "core/RegisterCore.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Content.h"
#include "engine/scene/DisplaySettings.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "../support/TempFolder.h"

using namespace tagalong;
using engine::ObjectTemplate;

namespace {

// Global because the probes are created from templates by type name, which leaves no way to hand
// them a list.
std::vector<std::string> g_lifecycle;

// Stands for a manager: notes when it is created and when it starts.
struct LifecycleProbe : engine::Component {
    void OnCreate() override { g_lifecycle.push_back(Owner().Name() + " created"); }
    void OnStart() override { g_lifecycle.push_back(Owner().Name() + " started"); }
};

// Before the fixture's templates are built.
struct Registration {
    // Templates refer to component types by name, so the names have to be registered before such a
    // template is built.
    Registration() {
        engine::ComponentRegistry::Register<LifecycleProbe>("LifecycleProbe");
        RegisterCoreComponents();
    }
};

class InitTest : public ::testing::Test {
protected:
    void SetUp() override { g_lifecycle.clear(); }

    Init& AddInit(std::vector<const ObjectTemplate*> templates) {
        // Built detached so that the list is filled before AddComponent, during which the cloning
        // happens; setting it afterwards would be too late.
        auto init = std::make_unique<Init>();
        init->objectToInstantiate = std::move(templates);
        return static_cast<Init&>(scene.CreateObject("Boot").AddComponent(std::move(init)));
    }
    int RootsNamed(const std::string& name) const {
        int n = 0;
        // Each comparison adds 0 or 1. Only root objects are counted, not their children.
        for (auto* root : scene.Roots()) n += root->Name() == name;
        return n;
    }

    Registration registration;
    engine::VirtualClock clock;
    engine::Scene scene{clock};
    ObjectTemplate first{nlohmann::json::parse(R"({"name":"First","position":[3,4],"rotation":90,
        "components":[{"type":"LifecycleProbe"}]})"), "first.json", scene.Context()};
    ObjectTemplate second{nlohmann::json::parse(R"({"name":"Second","components":[{"type":"LifecycleProbe"}]})"),
                          "second.json", scene.Context()};
};

}  // namespace

TEST_F(InitTest, ClonesTheTemplatesInArrayOrderAtTheirOwnTransformEachCreatedBeforeTheNext) {
    AddInit({&first, &second});
    EXPECT_TRUE(Init::IsSpawned(scene));
    EXPECT_EQ(g_lifecycle, (std::vector<std::string>{"First created", "Second created"}));
    engine::SceneObject* clone = scene.FindObject("First");
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Position(), engine::Vec3(3, 4, 0));
    EXPECT_EQ(clone->Rotation(), 90);

    scene.RunStarts();
    EXPECT_EQ(g_lifecycle, (std::vector<std::string>{"First created", "Second created", "First started",
                                                     "Second started"}));
}

TEST_F(InitTest, ASecondInitClonesNothingButRequestsVerticalSyncAgain) {
    const int requests = scene.GetDisplaySettings().VSyncRequestCount();
    AddInit({&first, &second});
    AddInit({&first, &second});
    EXPECT_EQ(RootsNamed("First"), 1);
    EXPECT_EQ(RootsNamed("Second"), 1);
    EXPECT_EQ(scene.GetDisplaySettings().VSyncRequestCount(), requests + 2);
    EXPECT_EQ(scene.GetDisplaySettings().VSyncCount(), 1);
}

TEST_F(InitTest, AnotherSceneInTheProcessClonesItsOwnManagers) {
    AddInit({&first});
    engine::VirtualClock otherClock;
    engine::Scene other{otherClock};
    EXPECT_FALSE(Init::IsSpawned(other));
    auto init = std::make_unique<Init>();
    init->objectToInstantiate = {&first};
    other.CreateObject("Boot").AddComponent(std::move(init));
    EXPECT_TRUE(Init::IsSpawned(other));
    EXPECT_NE(other.FindObject("First"), nullptr);
    EXPECT_EQ(RootsNamed("First"), 1);
}

TEST_F(InitTest, ReadsTemplatePathsFromContentAndNamesTheFieldOfABadEntry) {
    TempFolder content;
    content.Write("templates/Manager.json", R"({"name":"Manager","components":[{"type":"LifecycleProbe"}]})");
    content.Write("scenes/good.json",
                  R"({"name":"Boot","components":[{"type":"Init","objectToInstantiate":["templates/Manager.json"]}]})");
    content.Write("scenes/null.json", R"({"name":"Boot","components":[{"type":"Init","objectToInstantiate":[null]}]})");
    content.Write("scenes/missing.json",
                  R"({"name":"Boot","components":[{"type":"Init","objectToInstantiate":["templates/Nope.json"]}]})");
    const auto previousRoot = engine::Content::Root();
    engine::Content::SetRoot(content.Path());

    scene.LoadScene(scene.Context().Templates().Load("scenes/good.json"));
    EXPECT_EQ(RootsNamed("Manager"), 1);
    try {
        scene.Context().Templates().Load("scenes/null.json");
        ADD_FAILURE() << "a null entry must be a content error";
    } catch (const engine::ContentError& e) {
        EXPECT_STREQ(e.what(), "scenes/null.json: object 'Boot': field 'objectToInstantiate[0]': expected the path of a template");
    }
    try {
        scene.Context().Templates().Load("scenes/missing.json");
        ADD_FAILURE() << "a missing template must be a content error";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("templates/Nope.json"), std::string::npos) << e.what();
    }
    engine::Content::SetRoot(previousRoot);
}

TEST_F(InitTest, DontDestroyOnLoadKeepsAManagerWithItsChildrenAcrossSceneLoads) {
    ObjectTemplate manager(nlohmann::json::parse(R"({"name":"Manager","components":[{"type":"DontDestroyOnLoad"}],
        "children":[{"name":"Screen"}]})"), "manager.json", scene.Context());
    AddInit({&manager, &second});
    engine::Ref<engine::SceneObject> kept(scene.FindObject("Manager"));
    engine::Ref<engine::SceneObject> screen(scene.FindObject("Screen"));
    engine::Ref<engine::SceneObject> dropped(scene.FindObject("Second"));

    ObjectTemplate nextScene(nlohmann::json::parse(R"({"name":"Next"})"), "next.json", scene.Context());
    scene.LoadScene(nextScene);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(screen);
    EXPECT_FALSE(dropped);
}
