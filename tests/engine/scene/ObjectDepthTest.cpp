#include <gtest/gtest.h>

#include <string>

#include "engine/scene/EngineContext.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Content.h"
#include "engine/scene/ObjectTemplate.h"
#include "../../support/TempFolder.h"

using namespace engine;

namespace {

// Reading a field of this pointer type loads the template it names, so a chain of these recurses
// through ReadFields and not through children.
struct Spawner : Component {
    const ObjectTemplate* Next = nullptr;
    void ReadFields(Fields& f) override { f.Read("Next", Next); }
};

std::string File(int i) {
    std::string name = std::to_string(i);
    name.insert(0, 1, 't');
    return name.append(".json");
}

// An object with `depth` levels of children below it, made without recursion.
nlohmann::json Nested(int depth) {
    nlohmann::json inner = {{"name", "O"}};
    for (int i = 0; i < depth; ++i) {
        nlohmann::json outer = {{"name", "O"}, {"children", nlohmann::json::array()}};
        // Moving keeps this cheap: a copy would walk all the levels built so far on each turn, and
        // would do so recursively.
        outer["children"].push_back(std::move(inner));
        inner = std::move(outer);
    }
    return inner;
}

std::string ErrorOf(nlohmann::json json) {
    EngineContext context;
    try {
        ObjectTemplate t(std::move(json), "deep.json", context);
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(ObjectDepth, ObjectsNestedDeeperThanTheLimitAreAContentErrorNotAStackOverflow) {
    // MAX_DEPTH - 1 levels of children and the root itself make MAX_DEPTH objects, the deepest
    // tree that still loads.
    EXPECT_EQ(ErrorOf(Nested(ObjectTemplate::MAX_DEPTH - 1)), "");
    const std::string message = ErrorOf(Nested(20000));
    // rfind with position 0 tests how the text starts. The path repeats "O/" for each level, so
    // only its start and the end of the message are compared.
    EXPECT_EQ(message.rfind("deep.json: object 'O/O/", 0), 0u) << message;
    EXPECT_NE(message.find("': field 'children': objects nest more than 64 deep"), std::string::npos) << message;
}

TEST(ObjectDepth, TemplatesEachPlacingTheNextAreLimitedToo) {
    engine::EngineContext context;
    TempFolder folder;
    const int chain = 200;
    for (int i = 0; i < chain; ++i) {
        nlohmann::json t = {{"name", "T"}};
        if (i + 1 < chain) t["children"] = {{{"template", File(i + 1)}}};
        folder.Write(File(i), t.dump());
    }
    Content::SetRoot(folder.Path());
    try {
        context.Templates().Load("t0.json");
        ADD_FAILURE() << "a chain of " << chain << " templates loaded";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "t63.json: object 'T': field 'template': templates nest more than 64 deep");
    }
}

TEST(ObjectDepth, TemplatesEachNamingTheNextInAFieldAreLimitedToo) {
    engine::EngineContext context;
    ComponentRegistry::Register<Spawner>("DepthSpawner");
    TempFolder folder;
    const int chain = 200;
    for (int i = 0; i < chain; ++i) {
        nlohmann::json t = {{"name", "T"}};
        if (i + 1 < chain) t["components"] = {{{"type", "DepthSpawner"}, {"Next", File(i + 1)}}};
        folder.Write(File(i), t.dump());
    }
    Content::SetRoot(folder.Path());
    try {
        context.Templates().Load("t0.json");
        ADD_FAILURE() << "a chain of " << chain << " templates loaded";
    } catch (const ContentError& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.rfind("t0.json: object 'T': field 'Next': t1.json", 0), 0u) << message;
        EXPECT_NE(message.find("t64.json: field 'template': templates nest more than 64 deep"), std::string::npos)
            << message;
    }
}
