#include <gtest/gtest.h>

#include <cmath>

#include "game/GhostRun.h"
#include "../support/TempFolder.h"

using namespace tagalong;

TEST(GhostRun, SavedRunReadsBackAndIsFollowedBetweenItsPoints) {
    TempFolder folder;
    GhostRun run;
    run.level = "levels/level-03.tmj";
    run.seconds = 12.5;
    run.points = {{1, 2}, {2, 2}, {4, 3}};
    const auto file = GhostRun::FileFor(folder.Path(), run.level);
    EXPECT_EQ(file.filename(), "level-03.json");
    std::string problem;
    ASSERT_TRUE(run.Save(file, problem)) << problem;
    const std::optional<GhostRun> back = GhostRun::Load(file, run.level, problem);
    ASSERT_TRUE(back) << problem;
    EXPECT_EQ(back->seconds, 12.5);
    ASSERT_EQ(back->points.size(), 3u);
    struct Case {
        long steps;
        std::optional<engine::Vec2> at;
    };
    const int n = GhostRun::STEPS_PER_POINT;
    for (const Case c : {Case{0, engine::Vec2{1, 2}}, Case{n / 2, engine::Vec2{1.4f, 2}}, Case{n + n / 2, engine::Vec2{2.8f, 2.4f}},
                         Case{2 * n, engine::Vec2{4, 3}}, Case{2 * n + 1, engine::Vec2{4, 3}}, Case{3 * n, std::nullopt},
                         Case{-1, std::nullopt}}) {
        SCOPED_TRACE(c.steps);
        const std::optional<engine::Vec2> at = back->At(c.steps);
        ASSERT_EQ(at.has_value(), c.at.has_value());
        if (at) {
            EXPECT_NEAR(at->x, c.at->x, 1e-4);
            EXPECT_NEAR(at->y, c.at->y, 1e-4);
        }
    }
}

TEST(GhostRun, AFileThatIsNotARunOfTheLevelIsRefusedSayingWhy) {
    const std::string level = "levels/level-01.tmj";
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"not json", "is not a JSON object"},
        {R"({"level":"levels/level-02.tmj","seconds":3,"stepsPerPoint":5,"points":[]})", "is not a run of levels/level-01.tmj"},
        {R"({"level":"levels/level-01.tmj","seconds":-3,"stepsPerPoint":5,"points":[]})", "has no time of 0 or more"},
        {R"({"level":"levels/level-01.tmj","seconds":"fast","stepsPerPoint":5,"points":[]})", "has no time of 0 or more"},
        {R"({"level":"levels/level-01.tmj","seconds":3,"stepsPerPoint":7,"points":[]})", "has no list of points"},
        {R"({"level":"levels/level-01.tmj","seconds":3,"stepsPerPoint":5,"points":[[1,2],[3]]})", "has a point that is not [x, y]"},
        {R"({"level":"levels/level-01.tmj","seconds":3,"stepsPerPoint":5,"points":[[1,1e300]]})", "has a point that is not [x, y]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string problem;
        EXPECT_FALSE(GhostRun::FromJson(c.text, level, problem));
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}
