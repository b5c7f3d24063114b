#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Content.h"
#include "engine/scene/ContentError.h"
#include "../../support/TempFolder.h"

using namespace engine;

namespace {

// Reads `text` as the content file "f.json"; the content error's message, or "" when it reads.
std::string ReadError(const std::string& text) {
    TempFolder folder;
    folder.Write("f.json", text);
    const std::filesystem::path previous = Content::Root();
    Content::SetRoot(folder.Path());
    std::string error;
    try {
        Content::ReadJson("f.json");
    } catch (const ContentError& e) {
        error = e.what();
    }
    Content::SetRoot(previous);
    return error;
}

}  // namespace

// A number no double holds is named by where it stands, as a designer would look for it.
TEST(Content, ANumberTooLargeNamesTheFileTheObjectAndTheField) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"components":[{"type":"Rigidbody2D","mass":1e400}]})",
         "f.json: object '/components/0': field 'mass': the number 1e400 is too large"},
        {R"({"position":[1, 2, -1e999]})", "f.json: object '/position': field '2': the number -1e999 is too large"},
        {R"([[1], [2, [3, 1e400]]])", "f.json: object '/1/1': field '1': the number 1e400 is too large"},
        {R"({"a/b":{"c~d":1e400}})", "f.json: object '/a~1b': field 'c~0d': the number 1e400 is too large"},
        {R"({"speed":1e400})", "f.json: object '/': field 'speed': the number 1e400 is too large"},
        {R"(1e400)", "f.json: the number 1e400 is too large"},
        {R"({"speed":1e308,"tiny":1e-400})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadError(c.text), c.error);
    }
}

// Every walk over a content file may recurse; nesting beyond any real file's is refused up front.
TEST(Content, NestingDeeperThanAnyRealFileIsAContentError) {
    std::string deep = R"({"name":"Deep","children":)";
    for (int i = 0; i < 20000; ++i) deep += R"([{"children":)";
    const std::string error = ReadError(deep);
    EXPECT_EQ(error.rfind("f.json: object '/children/0/children/0/", 0), 0u) << error.substr(0, 200);
    const std::string tail = "nests objects and arrays deeper than 128 levels";
    ASSERT_GE(error.size(), tail.size());
    EXPECT_EQ(error.substr(error.size() - tail.size()), tail);

    std::string deepest = "";
    for (int i = 0; i < 127; ++i) deepest += "[";
    for (int i = 0; i < 127; ++i) deepest += "]";
    EXPECT_EQ(ReadError("{\"fits\":" + deepest + "}"), "") << "128 levels with the outer object";
}
