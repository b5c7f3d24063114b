// The strings tables agree with one another, and the font the game ships draws every text in them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Font.h"

namespace fs = std::filesystem;

namespace {

const fs::path CONTENT = TAGALONG_CONTENT_DIR;

// Each table of content/strings/ by language.
std::map<std::string, nlohmann::json> Tables() {
    std::map<std::string, nlohmann::json> tables;
    for (const auto& entry : fs::directory_iterator(CONTENT / "strings"))
        if (entry.path().extension() == ".json")
            tables[entry.path().stem().string()] = nlohmann::json::parse(std::ifstream(entry.path()));
    return tables;
}

std::set<std::string> KeysOf(const nlohmann::json& table) {
    std::set<std::string> keys;
    for (const auto& [key, text] : table.items()) keys.insert(key);
    return keys;
}

}  // namespace

TEST(StringsTables, EnglishAndChineseHoldTheSameKeys) {
    const auto tables = Tables();
    ASSERT_TRUE(tables.count("en"));
    ASSERT_TRUE(tables.count("zh"));
    const std::set<std::string> english = KeysOf(tables.at("en"));
    for (const auto& [language, table] : tables) {
        const std::set<std::string> keys = KeysOf(table);
        for (const auto& key : english) EXPECT_TRUE(keys.count(key)) << "strings/" << language << ".json lacks " << key;
        for (const auto& key : keys) EXPECT_TRUE(english.count(key)) << "strings/en.json lacks " << key;
        for (const auto& [key, text] : table.items()) {
            ASSERT_TRUE(text.is_string()) << language << " " << key;
            EXPECT_FALSE(text.get<std::string>().empty()) << language << " " << key;
        }
    }
}

TEST(StringsTables, TheShippedFontDrawsEveryText) {
    const engine::Font font((CONTENT / engine::Font::SHIPPED).string());
    ASSERT_TRUE(font.Usable());
    std::string ascii;
    for (char c = 0x20; c < 0x7F; ++c) ascii += c;
    EXPECT_TRUE(font.Covers(ascii));   // numbers, times, level and key names
    for (const auto& [language, table] : Tables())
        for (const auto& [key, text] : table.items())
            EXPECT_TRUE(font.Covers(text.get<std::string>())) << language << " " << key << ": " << text;
    EXPECT_LT(fs::file_size(CONTENT / engine::Font::SHIPPED), 1024u * 1024u);
}

// A key no template and no code names is a text nobody sees: it goes, or something lost its text.
TEST(StringsTables, EveryKeyIsNamedByATemplateOrTheCode) {
    std::string named;
    for (const fs::path& folder : {CONTENT / "templates", fs::path(TAGALONG_SOURCE_DIR)})
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const auto extension = entry.path().extension();
            if (extension != ".json" && extension != ".cpp" && extension != ".h") continue;
            std::ifstream in(entry.path());
            named.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    for (const auto& key : KeysOf(Tables().at("en")))
        EXPECT_NE(named.find("\"" + key + "\""), std::string::npos) << key << " is in the tables but nothing names it";
}
