#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/EngineContext.h"
#include "engine/scene/ActionList.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

struct Switch : Component {
    void Open() { calls.push_back(Owner().Name() + ".Open"); }
    void Set(int n) { calls.push_back(Owner().Name() + ".Set " + std::to_string(n)); }
    void Scale(float f) { calls.push_back(Owner().Name() + ".Scale " + std::to_string(f)); }
    void Say(const std::string& s) { calls.push_back(Owner().Name() + ".Say " + s); }
    void Follow(SceneObject* o) { calls.push_back(Owner().Name() + ".Follow " + (o ? o->Name() : "none")); }
};
// Carries the list under test. Reading the field is where bad entries are reported, so error paths
// begin with its name, actionList.
struct Relay : Component {
    ActionList actionList;
    void ReadFields(Fields& f) override { f.Read("actionList", actionList); }
};

class ActionLists : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ComponentRegistry::Register<Switch>("ActSwitch");
        ComponentRegistry::Register<Relay>("ActRelay");
        ComponentRegistry::RegisterOperation<Switch>("Open", &Switch::Open);
        ComponentRegistry::RegisterOperation<Switch>("Set", &Switch::Set);
        ComponentRegistry::RegisterOperation<Switch>("Scale", &Switch::Scale);
        ComponentRegistry::RegisterOperation<Switch>("Say", &Switch::Say);
        ComponentRegistry::RegisterOperation<Switch>("Follow", &Switch::Follow);
    }
    void SetUp() override { calls.clear(); }
};

// A level with a relay, a door and a platform; `actions` is the relay's list.
nlohmann::json Level(const std::string& actions) {
    // The text of actions is pasted in unquoted, so it must itself be valid JSON. It need not be a
    // list, which lets an error case pass an object instead. Only Door has an id; Platform can be
    // reached by path alone.
    return nlohmann::json::parse(R"({"name":"Level","children":[
        {"name":"Trigger","components":[{"type":"ActRelay","actionList":)" + actions + R"(}]},
        {"name":"Door","id":"Door","components":[{"type":"ActSwitch"}]},
        {"name":"Platform","components":[{"type":"ActSwitch"}]}]})");
}

const char* ORDERED = R"([{"target":{"id":"Door"},"operation":"Open"},
                          {"target":"/Platform","operation":"Set","argument":2},
                          {"target":"../Door","operation":"Say","argument":"hi"},
                          {"target":{"object":"/Platform"},"operation":"Scale","argument":3},
                          {"target":"/Platform","operation":"Follow","argument":{"id":"Door"}},
                          {"target":{"id":"Door"},"operation":"Open"}])";

}  // namespace

TEST_F(ActionLists, RunInListOrderWithTheirArgumentsOnTheClonesTargets) {
    engine::EngineContext context;
    ObjectTemplate level(Level(ORDERED), "level.json", context);
    VirtualClock clock;
    Scene scene(clock);
    SceneObject& clone = scene.Instantiate(level);
    clone.FindChild("Trigger")->GetComponent<Relay>()->actionList.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"Door.Open", "Platform.Set 2", "Door.Say hi",
                                               "Platform.Scale " + std::to_string(3.f), "Platform.Follow Door", "Door.Open"}));
    // A clone's list calls the clone's objects, not the template's.
    EXPECT_EQ(clone.FindChild("Trigger")->GetComponent<Relay>()->actionList.Actions()[0].component.Get(),
              clone.FindChild("Door")->GetComponent<Switch>());
}

TEST_F(ActionLists, SkipATargetDestroyedByThen) {
    engine::EngineContext context;
    ObjectTemplate level(Level(ORDERED), "level.json", context);
    VirtualClock clock;
    Scene scene(clock);
    SceneObject& clone = scene.Instantiate(level);
    const ActionList& list = clone.FindChild("Trigger")->GetComponent<Relay>()->actionList;
    scene.Destroy(*clone.FindChild("Door"));
    list.Invoke();   // destruction requested, not yet done
    scene.RunEndOfFrame();
    list.Invoke();   // destroyed
    // An object given as an argument reads as none once it is destroyed.
    EXPECT_EQ(calls, (std::vector<std::string>{"Platform.Set 2", "Platform.Scale " + std::to_string(3.f), "Platform.Follow Door",
                                               "Platform.Set 2", "Platform.Scale " + std::to_string(3.f), "Platform.Follow none"}));
}

TEST_F(ActionLists, AnEmptyListDoesNothing) {
    engine::EngineContext context;
    ObjectTemplate level(Level("[]"), "level.json", context);
    EXPECT_TRUE(level.Root().FindChild("Trigger")->GetComponent<Relay>()->actionList.Empty());
}

namespace {

struct ErrorCase {
    // A label for failure messages only; it plays no part in the check.
    const char* what;
    const char* actions;
    const char* message;   // the whole error text
};

// Inherits the registration and the log reset from ActionLists. Without the registered types each
// case would fail on an unknown component before its own mistake was reached.
class ActionListErrors : public ActionLists, public testing::WithParamInterface<ErrorCase> {};

}  // namespace

TEST_P(ActionListErrors, NameTheTargetAndTheOperation) {
    engine::EngineContext context;
    const ErrorCase& c = GetParam();
    try {
        ObjectTemplate t(Level(c.actions), "level.json", context);
        FAIL() << "no error for " << c.what;
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), c.message) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActionListErrors,
    testing::Values(
        ErrorCase{"unknown id", R"([{"target":{"id":"Dor"},"operation":"Open"}])",
                  "level.json: object 'Level/Trigger': field 'actionList[0].target': no object with id 'Dor', the "
                  "target of operation 'Open'"},
        ErrorCase{"unknown path", R"([{"target":"Door","operation":"Open"}])",
                  "level.json: object 'Level/Trigger': field 'actionList[0].target': no object 'Door' under "
                  "'Trigger', the target of operation 'Open'"},
        ErrorCase{"operation the target lacks",
                  R"([{"target":"/Door","operation":"Open"},{"target":"/Door","operation":"Opne"}])",
                  "level.json: object 'Level/Trigger': field 'actionList[1].operation': object 'Door' has no "
                  "operation 'Opne'"},
        ErrorCase{"operation of an object without components", R"([{"target":"/","operation":"Open"}])",
                  "level.json: object 'Level/Trigger': field 'actionList[0].operation': object 'Level' has no "
                  "operation 'Open'"},
        ErrorCase{"argument to a parameterless operation", R"([{"target":"/Door","operation":"Open","argument":1}])",
                  "level.json: object 'Level/Trigger': field 'actionList[0].argument': operation 'Open' of 'Door' "
                  "takes no argument"},
        ErrorCase{"an object argument the level lacks", R"([{"target":"/Door","operation":"Follow","argument":"/Gate"}])",
                  "level.json: object 'Level/Trigger': field 'actionList[0].argument': no object 'Gate' under 'Level', "
                  "the argument of operation 'Follow'"},
        ErrorCase{"missing argument", R"([{"target":"/Door","operation":"Set"}])",
                  "level.json: object 'Level/Trigger': field 'actionList[0].argument': operation 'Set' of 'Door' "
                  "needs an argument: an integer"},
        ErrorCase{"argument of the wrong type", R"([{"target":"/Door","operation":"Set","argument":1.5}])",
                  "level.json: object 'Level/Trigger': field 'actionList[0].argument': operation 'Set' of 'Door' "
                  "takes an integer"},
        ErrorCase{"an integer argument too large for an int", R"([{"target":"/Door","operation":"Set","argument":3000000000}])",
                  "level.json: object 'Level/Trigger': field 'actionList[0].argument': 3000000000 is out of range "
                  "(-2147483648 to 2147483647)"},
        ErrorCase{"a number argument too large for a float", R"([{"target":"/Door","operation":"Scale","argument":1e39}])",
                  "level.json: object 'Level/Trigger': field 'actionList[0].argument': 1e+39 is out of range "
                  "(-3.4028234663852886e+38 to 3.4028234663852886e+38)"},
        ErrorCase{"no operation", R"([{"target":"/Door"}])",
                  "level.json: object 'Level/Trigger': field 'actionList[0]': needs an \"operation\" name"},
        ErrorCase{"unknown entry field", R"([{"target":"/Door","operation":"Open","delay":1}])",
                  "level.json: object 'Level/Trigger': field 'actionList[0].delay': unknown field"},
        ErrorCase{"not a list", R"({"target":"/Door","operation":"Open"})",
                  "level.json: object 'Level/Trigger': field 'actionList': expected a list of {\"target\": object, "
                  "\"operation\": name}"}));
