// The layers only depend downwards: app -> game folders -> sdk -> engine. The engine never includes
// the game, and the game reaches SDL and Box2D only through the engine. Inside the engine the modules
// form one order, and the game folders depend on one another only as their table allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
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

// The engine's modules, lowest first. A module includes itself and the modules before it, never one
// after it: the scene drives the clocks and routines of time, the platform backends fill in the
// renderer's display and feed the input devices.
const std::vector<std::string> ENGINE_ORDER = {"math", "log",     "random", "events", "storage", "sdl",      "time",
                                               "scene", "physics", "render", "audio", "input",  "gui",    "platform", "tween", "tiled"};

// The game folders each of them may include besides itself (and the engine and sdk below them all).
// The roster in game spawns characters and dresses them in the theme; mechanisms move and trigger on
// characters in a level, in the theme's look; the screens in ui call the level catalogue, the theme and the ads.
const std::map<std::string, std::set<std::string>> GAME_ALLOWS = {
    {"core", {}},
    {"themes", {"core"}},
    {"monetization", {"core"}},
    {"characters", {"core"}},
    {"game", {"core", "themes", "characters"}},
    {"mechanisms", {"core", "themes", "characters", "game"}},
    {"ui", {"core", "themes", "monetization", "game"}},
};

struct Include {
    std::string file;     // relative to src/
    std::string line;
    std::string folder;   // the first folder of the included path: "engine/scene" -> "engine"
    std::string module;   // the second one: "engine/scene" -> "scene"
};

// Every quoted include of the files under src/<folder>.
std::vector<Include> QuotedIncludes(const std::string& folder) {
    std::vector<Include> found;
    const fs::path src = TAGALONG_SOURCE_DIR;
    if (!fs::exists(src / folder)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(src / folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("#include \"", 0) != 0) continue;
            const std::string path = line.substr(10, line.find('"', 10) - 10);
            const size_t slash = path.find('/');
            if (slash == std::string::npos) continue;
            const size_t next = path.find('/', slash + 1);
            found.push_back({fs::relative(entry.path(), src).string(), line, path.substr(0, slash),
                             next == std::string::npos ? "" : path.substr(slash + 1, next - slash - 1)});
        }
    }
    return found;
}

std::vector<std::string> SubfoldersOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(TAGALONG_SOURCE_DIR) / folder))
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Describe(const std::vector<Include>& v) {
    std::string s;
    for (const auto& x : v) s += x.file + ": " + x.line + "\n";
    return s;
}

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

TEST(Layering, EveryEngineModuleHasItsPlaceInTheOrder) {
    for (const auto& module : SubfoldersOf("engine"))
        EXPECT_NE(std::find(ENGINE_ORDER.begin(), ENGINE_ORDER.end(), module), ENGINE_ORDER.end())
            << "engine/" << module << " is missing from the module order";
}

TEST(Layering, AnEngineModuleIncludesOnlyItselfAndTheModulesBelowIt) {
    std::vector<Include> upward;
    for (auto at = ENGINE_ORDER.begin(); at != ENGINE_ORDER.end(); ++at)
        for (const auto& x : QuotedIncludes("engine/" + *at)) {
            if (x.folder != "engine") continue;
            const auto included = std::find(ENGINE_ORDER.begin(), ENGINE_ORDER.end(), x.module);
            if (included == ENGINE_ORDER.end() || included > at) upward.push_back(x);
        }
    EXPECT_TRUE(upward.empty()) << Describe(upward);
}

TEST(Layering, EveryGameFolderHasItsRowInTheTable) {
    for (const auto& folder : SubfoldersOf("")) {
        if (folder == "engine" || folder == "sdk" || folder == "app") continue;
        EXPECT_TRUE(GAME_ALLOWS.count(folder)) << "src/" << folder << " is missing from the game folders' table";
    }
}

TEST(Layering, AGameFolderIncludesOnlyTheGameFoldersItsRowAllows) {
    std::vector<Include> outside;
    for (const auto& [folder, allowed] : GAME_ALLOWS)
        for (const auto& x : QuotedIncludes(folder)) {
            const bool gameFolder = GAME_ALLOWS.count(x.folder) > 0;
            if (gameFolder && x.folder != folder && !allowed.count(x.folder)) outside.push_back(x);
        }
    EXPECT_TRUE(outside.empty()) << Describe(outside);
}

TEST(Layering, TheDisplayInterfaceNamesNoSdlType) {
    // The game and the tests see displays through this one interface; SDL stays in the backends.
    std::ifstream in(fs::path(TAGALONG_SOURCE_DIR) / "engine/render/Display.h");
    ASSERT_TRUE(in.good());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
        EXPECT_EQ(line.find("SDL"), std::string::npos) << "engine/render/Display.h:" << number << ": " << line;
}

TEST(Layering, TheSdkStandInsIncludeOnlyTheEngine) {
    std::vector<std::string> banned = {"\"app/"};
    for (const auto& g : GAME) banned.push_back("\"" + g + "/");
    auto v = FindIncludes({"sdk"}, banned);
    EXPECT_TRUE(v.empty()) << Describe(v);
}
