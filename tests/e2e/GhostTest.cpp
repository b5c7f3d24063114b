// The best run of a level, kept beside the preferences and shown as a ghost when the level is
// played again: read from the files the game writes and the frames it draws.
#include <gtest/gtest.h>

#include <fstream>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// A run of level 1 in `folder`, on its preference file.
ProgramRun Play(const TempFolder& folder, std::vector<std::string> more) {
    std::vector<std::string> args = {"--content", TAGALONG_CONTENT_DIR, "--headless", "--level", "1", "--seconds", "9",
                                     "--prefs", (folder / "prefs.json").string()};
    args.insert(args.end(), more.begin(), more.end());
    return Tagalong(args);
}

nlohmann::json Ghost(const TempFolder& folder) { return nlohmann::json::parse(ReadText(folder / "ghosts/level-01.json")); }

}  // namespace

TEST(Ghost, TheBestRunToTheDoorIsKeptAndASlowerOneLeavesIt) {
    TempFolder folder;
    ASSERT_EQ(Play(folder, {"--autoplay"}).status, 0);
    const nlohmann::json best = Ghost(folder);
    EXPECT_EQ(best["level"], "levels/level-01.tmj");
    EXPECT_GT(best["seconds"].get<double>(), 3);
    EXPECT_GT(best["points"].size(), 30u);
    // The same run again against a saved one faster or slower than it.
    for (const double saved : {1.0, 999.0}) {
        SCOPED_TRACE(saved);
        nlohmann::json other = best;
        other["seconds"] = saved;
        folder.Write("ghosts/level-01.json", other.dump());
        ASSERT_EQ(Play(folder, {"--autoplay"}).status, 0);
        EXPECT_EQ(Ghost(folder)["seconds"], saved < best["seconds"].get<double>() ? saved : best["seconds"].get<double>());
    }
}

// The ghost is drawn and nothing else: the trace of a run with it is the trace of a run without
// it, the frame differs only where it stands, and the preference "Ghost" 0 hides it.
TEST(Ghost, AGhostOnlyDraws) {
    TempFolder folder;
    ASSERT_EQ(Play(folder, {"--autoplay"}).status, 0);
    const std::string prefs = ReadText(folder / "prefs.json");
    const std::string still = folder.Write("still.jsonl", "{\"t\":8.5,\"press\":\"right\"}\n").string();
    auto run = [&](const char* name, bool withGhost, const char* shown) {
        TempFolder other;
        nlohmann::json saved = nlohmann::json::parse(prefs);
        if (shown) saved["Ghost"] = std::stoi(shown);
        other.Write("prefs.json", saved.dump());
        if (withGhost) other.Write("ghosts/level-01.json", ReadText(folder / "ghosts/level-01.json"));
        const fs::path shot = folder / (std::string(name) + ".png");
        const ProgramRun r = Play(other, {"--inputs", still, "--trace", "-", "--screenshot", shot.string(), "--at", "2", "--width",
                                          "480", "--height", "270"});
        EXPECT_EQ(r.status, 0) << r.err;
        return std::make_pair(r.out, ReadText(shot));
    };
    const auto without = run("without", false, nullptr);
    const auto with = run("with", true, nullptr);
    const auto hidden = run("hidden", true, "0");
    EXPECT_EQ(with.first, without.first);
    EXPECT_NE(with.second, without.second) << "no ghost drawn";
    EXPECT_EQ(hidden.second, without.second) << "a hidden ghost was drawn";
}

TEST(Ghost, ADamagedRunIsSaidOnceAndReplacedByTheNextBest) {
    TempFolder folder;
    folder.Write("ghosts/level-01.json", "{\"level\":");
    const ProgramRun run = Play(folder, {"--autoplay"});
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("ghosts/level-01.json' is not a JSON object; no ghost for this level"), std::string::npos) << run.err;
    EXPECT_EQ(Ghost(folder)["level"], "levels/level-01.tmj");
}
