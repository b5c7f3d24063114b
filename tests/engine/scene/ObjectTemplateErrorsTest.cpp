#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/EngineContext.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Content.h"
#include "engine/scene/ObjectTemplate.h"
#include "../../support/TempFolder.h"

using namespace engine;

namespace {

// Empty, because it only serves as the type a reference asks for.
struct Target : Component {};
// Has one field for each kind of value the table gets wrong: a whole number, a flag, a vector and
// a reference to a component on another object.
struct Fielded : Component {
    int Count = 0;
    bool Flag = false;
    Vec2 Size;
    Ref<Target> Other;
    void ReadFields(Fields& f) override {
        f.Read("Count", Count);
        f.Read("Flag", Flag);
        f.Read("Size", Size);
        f.Read("Other", Other);
    }
};

struct ErrorCase {
    const char* what;
    const char* json;
    const char* message;   // the whole error text
};

class TemplateErrors : public testing::TestWithParam<ErrorCase> {
protected:
    // Runs once before the first case. The names have to be known by then, or the cases about
    // fields would stop at the unknown component type.
    static void SetUpTestSuite() {
        ComponentRegistry::Register<Target>("ErrTarget");
        ComponentRegistry::Register<Fielded>("ErrFielded");
    }
};

}  // namespace

TEST_P(TemplateErrors, NameTheFileTheObjectAndTheField) {
    engine::EngineContext context;
    const ErrorCase& c = GetParam();
    try {
        ObjectTemplate t(nlohmann::json::parse(c.json), "level.json", context);
        FAIL() << "no error for " << c.what;
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
}

// The object path starts at the root and is joined with slashes, as in 'Root/Key', and the file is
// the name passed to the constructor. A reference can fail in two ways with different texts:
// 'Gone' does not exist at all, while 'Child' exists but lacks an ErrTarget. The child is listed
// after the component that refers to it, so the lookup cannot depend on the order in the JSON.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrors,
    testing::Values(
        ErrorCase{"unknown type", R"({"name":"Root","components":[{"type":"Nope"}]})",
                  "level.json: object 'Root': field 'type': unknown component type 'Nope'"},
        ErrorCase{"missing type", R"({"name":"Root","components":[{"Count":1}]})",
                  "level.json: object 'Root': field 'components': each component needs a \"type\""},
        ErrorCase{"integer expected", R"({"name":"Root","components":[{"type":"ErrFielded","Count":1.5}]})",
                  "level.json: object 'Root': field 'Count': expected an integer"},
        ErrorCase{"bool expected", R"({"name":"Root","components":[{"type":"ErrFielded","Flag":"yes"}]})",
                  "level.json: object 'Root': field 'Flag': expected true or false"},
        ErrorCase{"vector expected", R"({"name":"Root","components":[{"type":"ErrFielded","Size":[1]}]})",
                  "level.json: object 'Root': field 'Size': expected [x, y]"},
        ErrorCase{"reference to a missing child",
                  R"({"name":"Root","components":[{"type":"ErrFielded","Other":{"object":"Gone"}}]})",
                  "level.json: object 'Root': field 'Other': no object 'Gone' under 'Root'"},
        ErrorCase{"reference to an object without the component",
                  R"({"name":"Root","components":[{"type":"ErrFielded","Other":{"object":"Child"}}],
                      "children":[{"name":"Child"}]})",
                  "level.json: object 'Root': field 'Other': object 'Child' has no component of the referenced type"},
        ErrorCase{"unknown object field", R"({"name":"Root","children":[{"name":"Key","colour":"red"}]})",
                  "level.json: object 'Root/Key': field 'colour': unknown object field"},
        ErrorCase{"children not a list", R"({"name":"Root","children":{"name":"Key"}})",
                  "level.json: object 'Root': field 'children': expected an array"}));

TEST(ObjectTemplateFiles, ATemplateThatIncludesItselfIsAnErrorNotARecursion) {
    engine::EngineContext context;
    TempFolder folder;
    folder.Write("loop.json", R"({"name":"Loop","children":[{"template":"loop.json"}]})");
    Content::SetRoot(folder.Path());
    try {
        context.Templates().Load("loop.json");
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("includes itself"), std::string::npos) << e.what();
    }
}

TEST(ObjectTemplateFiles, AMalformedFileNamesItself) {
    engine::EngineContext context;
    TempFolder folder;
    folder.Write("broken.json", R"({"name":)");
    Content::SetRoot(folder.Path());
    try {
        context.Templates().Load("broken.json");
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("broken.json: is not valid JSON", 0), 0u) << e.what();
    }
}

TEST(ObjectTemplateFiles, OnceTheLayersAreNamedAMisspeltLayerIsAnError) {
    engine::EngineContext context;
    Layers::Reset();
    Layers::Index("Ground");
    Layers::Close();
    try {
        ObjectTemplate t(nlohmann::json::parse(R"({"name":"Floor","layer":"Grond"})"), "level.json", context);
        ADD_FAILURE() << "a misspelt layer was accepted";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "level.json: object 'Floor': field 'layer': unknown layer 'Grond'");
    }
    ObjectTemplate ok(nlohmann::json::parse(R"({"name":"Floor","layer":"Ground"})"), "level.json", context);
    EXPECT_EQ(ok.Root().Layer(), Layers::Find("Ground"));
    Layers::Reset();
}
