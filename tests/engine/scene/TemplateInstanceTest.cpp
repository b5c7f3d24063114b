#include <gtest/gtest.h>

#include "engine/scene/EngineContext.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Content.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "../../support/TempFolder.h"

using namespace engine;

namespace {

// Has no data; tests only ask whether an object carries one.
struct Marker : Component {};
// A field that the JSON does not name keeps its value, which is why an override can change Count
// and leave Label alone.
struct Counter : Component {
    int Count = 0;
    std::string Label;
    void ReadFields(Fields& f) override {
        f.Read("Count", Count);
        f.Read("Label", Label);
    }
};
// Refers to a whole object, by id in the JSON used here.
struct Pointer : Component {
    Ref<SceneObject> Object;
    void ReadFields(Fields& f) override { f.Read("Object", Object); }
};

// Returns the counters in the order they were written, which is also what "index" counts. The
// pointers belong to the object and are valid only as long as it lives.
std::vector<Counter*> Counters(const SceneObject& o) {
    std::vector<Counter*> out;
    o.GetComponents(out);
    return out;
}

// A mover with two counters on its root and one on its platform, and a pair whose pointer finds
// its own leaf by id.
class TemplateInstance : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ComponentRegistry::Register<Marker>("InstMarker");
        ComponentRegistry::Register<Counter>("InstCounter");
        ComponentRegistry::Register<Pointer>("InstPointer");
    }
    void SetUp() override {
        _folder.Write("mover.json", R"({"name":"Mover",
            "components":[{"type":"InstCounter","Count":1,"Label":"a"},{"type":"InstCounter","Count":2}],
            "children":[{"name":"Platform","position":[0,1],
                         "components":[{"type":"InstCounter","Count":5,"Label":"p"}]}]})");
        _folder.Write("pair.json", R"({"name":"Pair","components":[{"type":"InstPointer","Object":{"id":"Leaf"}}],
            "children":[{"name":"Leaf","id":"Leaf"}]})");
        _folder.Write("door.json", R"({"name":"Door","children":[{"name":"Leaf","id":"Hinge"}]})");
        Content::SetRoot(_folder.Path());
    }
    TempFolder _folder;
};

// Keys directly on the instance act on the template's root, and those under "overrides" act on the
// object at that path inside it. "components" changes components that exist and "addComponents"
// brings new ones; "index" is needed for Left because its root has two counters. Right changes
// only its name and serves as the control.
const char* LEVEL = R"({"name":"Level","children":[
    {"template":"mover.json","name":"Left","position":[3,0],
     "components":[{"type":"InstCounter","index":1,"Count":7}],
     "addComponents":[{"type":"InstMarker"}],
     "children":[{"name":"Extra","components":[{"type":"InstMarker"}]}],
     "overrides":{"Platform":{"active":false,"position":[0,2],
                              "components":[{"type":"InstCounter","Label":"q"}],
                              "addComponents":[{"type":"InstMarker"}]}}},
    {"template":"mover.json","name":"Right"}]})";

// Works on the template's tree and on a clone alike. A failed ASSERT leaves only this function, so
// the calling test carries on.
void ExpectLevel(const SceneObject& level) {
    const SceneObject* left = level.FindChild("Left");
    const SceneObject* right = level.FindChild("Right");
    // Both are dereferenced from here on, so a missing one has to stop the checks.
    ASSERT_TRUE(left && right);

    auto counters = Counters(*left);
    ASSERT_EQ(counters.size(), 2u);
    EXPECT_EQ(counters[0]->Count, 1);
    EXPECT_EQ(counters[0]->Label, "a");
    EXPECT_EQ(counters[1]->Count, 7);   // only the named field of the second counter changes
    EXPECT_EQ(counters[1]->Label, "");
    EXPECT_NE(left->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(left->LocalPosition(), Vec3(3, 0, 0));
    // The template's own child comes first and the added one is appended: Platform, then Extra.
    ASSERT_EQ(left->Children().size(), 2u);
    EXPECT_EQ(left->Children()[1]->Name(), "Extra");
    EXPECT_NE(left->Children()[1]->GetComponent<Marker>(), nullptr);

    const SceneObject* platform = left->FindChild("Platform");
    ASSERT_NE(platform, nullptr);
    EXPECT_FALSE(platform->ActiveSelf());
    EXPECT_EQ(platform->LocalPosition(), Vec3(0, 2, 0));
    // The override names only Label, so Count keeps the 5 from mover.json.
    EXPECT_EQ(platform->GetComponent<Counter>()->Count, 5);
    EXPECT_EQ(platform->GetComponent<Counter>()->Label, "q");
    EXPECT_NE(platform->GetComponent<Marker>(), nullptr);

    // The other instance of the same template is untouched.
    auto plain = Counters(*right);
    ASSERT_EQ(plain.size(), 2u);
    // Still 2 and not 7, so the override changed Left's copy and not the shared template.
    EXPECT_EQ(plain[1]->Count, 2);
    EXPECT_EQ(right->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(right->Children().size(), 1u);
    EXPECT_TRUE(right->FindChild("Platform")->ActiveSelf());
    EXPECT_EQ(right->FindChild("Platform")->GetComponent<Counter>()->Label, "p");
}

}  // namespace

TEST_F(TemplateInstance, OverridesFieldsAndAddsComponentsAndChildrenInTheTemplateAndEveryClone) {
    engine::EngineContext context;
    ObjectTemplate level(nlohmann::json::parse(LEVEL), "level.json", context);
    ExpectLevel(level.Root());

    VirtualClock clock;
    Scene scene(clock);
    SceneObject& clone = scene.Instantiate(level);
    ExpectLevel(clone);
    EXPECT_FALSE(clone.FindChild("Left/Platform")->ActiveInHierarchy());
    EXPECT_TRUE(clone.FindChild("Right/Platform")->ActiveInHierarchy());
}

TEST_F(TemplateInstance, AnInstanceCanBeTheRootOfATemplateMadeInCode) {
    engine::EngineContext context;
    nlohmann::json map = {{"template", "mover.json"},
                          {"name", "Solo"},
                          {"components", {{{"type", "InstCounter"}, {"index", 0}, {"Count", 9}}}}};
    ObjectTemplate solo(std::move(map), "map.tmj", context);
    EXPECT_EQ(solo.Root().Name(), "Solo");
    EXPECT_EQ(Counters(solo.Root())[0]->Count, 9);
    EXPECT_EQ(solo.Root().FindChild("Platform")->GetComponent<Counter>()->Count, 5);
}

TEST_F(TemplateInstance, IdsResolveThroughInstancesAndEachInstanceFindsItsOwn) {
    engine::EngineContext context;
    ObjectTemplate level(nlohmann::json::parse(R"({"name":"Level",
        "components":[{"type":"InstPointer","Object":{"id":"Hinge"}}],
        "children":[{"name":"Room","children":[{"template":"door.json"}]},
                    {"template":"pair.json","name":"A","id":"FirstPair"},
                    {"template":"pair.json","name":"B","overrides":{"Leaf":{"id":"SecondLeaf"}}},
                    {"name":"Switch","components":[{"type":"InstPointer","Object":{"id":"SecondLeaf"}},
                                                   {"type":"InstPointer","Object":{"id":"FirstPair"}}]}]})"),
                         "level.json", context);
    VirtualClock clock;
    Scene scene(clock);
    for (const SceneObject* root : {&level.Root(), &scene.Instantiate(level)}) {
        EXPECT_EQ(root->GetComponent<Pointer>()->Object.Get(), root->FindChild("Room/Door/Leaf"));
        EXPECT_EQ(root->FindChild("A")->GetComponent<Pointer>()->Object.Get(), root->FindChild("A/Leaf"));
        EXPECT_EQ(root->FindChild("B")->GetComponent<Pointer>()->Object.Get(), root->FindChild("B/Leaf"));
        std::vector<Pointer*> pointers;
        root->FindChild("Switch")->GetComponents(pointers);
        ASSERT_EQ(pointers.size(), 2u);
        EXPECT_EQ(pointers[0]->Object.Get(), root->FindChild("B/Leaf"));
        EXPECT_EQ(pointers[1]->Object.Get(), root->FindChild("A"));
    }
}

namespace {

struct ErrorCase {
    const char* what;
    const char* json;
    const char* message;   // the whole error text
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class InstanceErrors : public TemplateInstance, public testing::WithParamInterface<ErrorCase> {};

}  // namespace

TEST_P(InstanceErrors, NameTheFileTheObjectAndTheField) {
    engine::EngineContext context;
    const ErrorCase& c = GetParam();
    try {
        ObjectTemplate t(nlohmann::json::parse(c.json), "level.json", context);
        FAIL() << "no error for " << c.what;
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), c.message) << c.what;
    }
}

// Errors in an override name level.json, where the mistake stands, and not the template's file.
// The path uses the instance's name if it has one ('Level/M'), else the name of the template's
// root ('Level/Mover'). With two counters the valid indexes are 0 and 1, so 2 is refused. An id
// given twice in the level itself is an error at once, reported on the later object. An id carried
// by two instances is an error here because a pointer outside them asks for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstanceErrors,
    testing::Values(
        ErrorCase{"unknown component type",
                  R"({"name":"Level","children":[{"template":"mover.json","components":[{"type":"Nope"}]}]})",
                  "level.json: object 'Level/Mover': field 'type': unknown component type 'Nope'"},
        ErrorCase{"unknown added component type",
                  R"({"name":"Level","children":[{"template":"mover.json","addComponents":[{"type":"Nope"}]}]})",
                  "level.json: object 'Level/Mover': field 'type': unknown component type 'Nope'"},
        ErrorCase{"a component the template does not have",
                  R"({"name":"Level","children":[{"template":"mover.json","components":[{"type":"InstMarker"}]}]})",
                  "level.json: object 'Level/Mover': field 'type': the template gives this object no 'InstMarker' to "
                  "override (new components go in \"addComponents\")"},
        ErrorCase{"two components of the type and no index",
                  R"({"name":"Level","children":[{"template":"mover.json",
                      "components":[{"type":"InstCounter","Count":3}]}]})",
                  "level.json: object 'Level/Mover': field 'type': ambiguous: the object has 2 'InstCounter' "
                  "components; say which with \"index\""},
        ErrorCase{"index past the components of the type",
                  R"({"name":"Level","children":[{"template":"mover.json",
                      "components":[{"type":"InstCounter","index":2}]}]})",
                  "level.json: object 'Level/Mover': field 'index': expected 0 to 1, the 'InstCounter' to override"},
        ErrorCase{"unknown field",
                  R"({"name":"Level","children":[{"template":"mover.json","name":"M",
                      "components":[{"type":"InstCounter","index":0,"Cuont":3}]}]})",
                  "level.json: object 'Level/M': field 'Cuont': unknown field"},
        ErrorCase{"wrong field type on a child of the template",
                  R"({"name":"Level","children":[{"template":"mover.json",
                      "overrides":{"Platform":{"components":[{"type":"InstCounter","Count":"many"}]}}}]})",
                  "level.json: object 'Level/Mover/Platform': field 'Count': expected an integer"},
        ErrorCase{"override of a child the template does not have",
                  R"({"name":"Level","children":[{"template":"mover.json","overrides":{"Platfrom":{}}}]})",
                  "level.json: object 'Level/Mover': field 'overrides': the template 'mover.json' has no object "
                  "'Platfrom'"},
        ErrorCase{"renaming inside an override",
                  R"({"name":"Level","children":[{"template":"mover.json","overrides":{"Platform":{"name":"P"}}}]})",
                  "level.json: object 'Level/Mover/Platform': field 'name': unknown override field"},
        ErrorCase{"unknown instance field",
                  R"({"name":"Level","children":[{"template":"mover.json","colour":"red"}]})",
                  "level.json: object 'Level/Mover': field 'colour': unknown instance field"},
        ErrorCase{"duplicate id",
                  R"({"name":"Level","children":[{"name":"A","id":"Gate"},{"name":"B","id":"Gate"}]})",
                  "level.json: object 'Level/B': field 'id': duplicate id 'Gate', also on 'Level/A'"},
        ErrorCase{"duplicate id given by an instance",
                  R"({"name":"Level","id":"Gate","children":[{"template":"door.json","id":"Gate"}]})",
                  "level.json: object 'Level/Door': field 'id': duplicate id 'Gate', also on 'Level'"},
        ErrorCase{"unknown id",
                  R"({"name":"Level","components":[{"type":"InstPointer","Object":{"id":"Hnige"}}],
                      "children":[{"template":"door.json"}]})",
                  "level.json: object 'Level': field 'Object': no object with id 'Hnige'"},
        ErrorCase{"an id two instances carry",
                  R"({"name":"Level","components":[{"type":"InstPointer","Object":{"id":"Leaf"}}],
                      "children":[{"template":"pair.json","name":"A"},{"template":"pair.json","name":"B"}]})",
                  "level.json: object 'Level': field 'Object': id 'Leaf' is ambiguous: both 'Level/A/Leaf' and "
                  "'Level/B/Leaf' carry it"}));

// A file saved while the game runs: a forgotten template is read again on its next load, and one
// whose file no longer loads is put back, so that what was made from it still builds.
TEST_F(TemplateInstance, AForgottenTemplateReadsItsFileAgainOrComesBackWhenTheFileIsBroken) {
    engine::EngineContext context;
    const ObjectTemplate& level = context.Templates().Load("pair.json");
    const ObjectTemplate& first = context.Templates().Load("mover.json");
    _folder.Write("mover.json", R"({"name":"Mover","components":[{"type":"InstCounter","Count":3}]})");
    EXPECT_EQ(&context.Templates().Load("mover.json"), &first) << "loaded once until forgotten";

    context.Templates().Forget({"mover.json"});
    const ObjectTemplate& second = context.Templates().Load("mover.json");
    EXPECT_EQ(Counters(second.Root())[0]->Count, 3);
    EXPECT_EQ(Counters(first.Root())[0]->Count, 1) << "the old one stays alive for its clones";

    _folder.Write("mover.json", R"({"name":"Mover","components":[{"type":"InstCounter","Count":"three"}]})");
    context.Templates().Forget({"mover.json", "pair.json"});
    EXPECT_THROW(context.Templates().Load("mover.json"), ContentError);
    context.Templates().Load("pair.json");
    context.Templates().KeepForgotten({"mover.json", "pair.json"});
    EXPECT_EQ(&context.Templates().Load("mover.json"), &second);
    EXPECT_NE(&context.Templates().Load("pair.json"), &level) << "what loaded again is kept";
}
