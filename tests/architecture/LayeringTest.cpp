// The layers only depend downwards: app -> game folders -> sdk -> engine. The engine never includes
// the game, and the game reaches SDL and Box2D only through the engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Violation {
    std::string file;
    std::string include;
};

std::vector<Violation> FindIncludes(const std::vector<std::string>& folders, const std::vector<std::string>& banned) {
    std::vector<Violation> found;
    const fs::path src = TAGALONG_SOURCE_DIR;
    for (const auto& folder : folders) {
        if (!fs::exists(src / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(src / folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                if (line.rfind("#include", 0) != 0) continue;
                for (const auto& b : banned)
                    if (line.find(b) != std::string::npos)
                        found.push_back({fs::relative(entry.path(), src).string(), line});
            }
        }
    }
    return found;
}

std::string Describe(const std::vector<Violation>& v) {
    std::string s;
    for (const auto& x : v) s += x.file + ": " + x.include + "\n";
    return s;
}

const std::vector<std::string> GAME = {"core", "game", "characters", "ui", "mechanisms", "themes", "monetization"};

}  // namespace

TEST(Layering, EngineNeverIncludesGameOrSdkCode) {
    std::vector<std::string> banned = {"\"sdk/", "\"app/"};
    for (const auto& g : GAME) banned.push_back("\"" + g + "/");
    auto v = FindIncludes({"engine"}, banned);
    EXPECT_TRUE(v.empty()) << Describe(v);
}

TEST(Layering, GameReachesSdlAndBox2DOnlyThroughTheEngine) {
    auto game = GAME;
    game.push_back("sdk");
    auto v = FindIncludes(game, {"<SDL", "SDL2/", "<box2d", "\"box2d", "\"app/"});
    EXPECT_TRUE(v.empty()) << Describe(v);
}

TEST(Layering, EngineHeadersKeepBox2DBehindTheAdapter) {
    std::vector<Violation> v;
    for (const auto& x : FindIncludes({"engine"}, {"box2d"}))
        if (x.file.size() < 2 || x.file.substr(x.file.size() - 2) == ".h") v.push_back(x);
    EXPECT_TRUE(v.empty()) << Describe(v);
}
