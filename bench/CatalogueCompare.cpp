// The whole catalogue played headless by the automated player with ten bots a level, against the
// bare Box2D loop stepping the same bodies with the same queries for the same game time. Level by
// level: the game plays a level, then the bare loop runs that level's bodies for as long.
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "BareWorld.h"
#include "GameSession.h"
#include "Interleaved.h"

long AllocationCount();   // AllocationCount.cpp

namespace bench {
namespace {
// Kilobytes of a /proc/self/status field such as "VmRSS" or "VmHWM".
double StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1));
    return 0;
}
}  // namespace

int RunCatalogueCase(bool smoke) {
    PrepareGameProcess();
    GameSession game({11, false, true, false});   // the roster places its bots, 1.5 apart
    std::unique_ptr<BareWorld> bare;
    bool placed = false;
    game.OnCharactersPlaced([&] { placed = true; });
    const int levels = smoke ? 1 : game.LevelCount();
    game.OpenLevel(0);

    double gameWall = 0, bareWall = 0, gameSeconds = 0, firstLevelKb = 0, lastLevelKb = 0;
    long allocations = 0, countedFrames = 0;
    // The frame that finishes a level saves the player's progress and shows the banner: counted
    // with the rest, and on its own too.
    long finishAllocations = 0, finishFrames = 0;
    using Clock = std::chrono::steady_clock;
    for (int level = 0; level < levels; ++level) {
        // The game: from where the last level ended to the end of this one.
        const double startedAt = game.Clock().Now();
        const int finished = game.LevelsFinished();
        const auto start = Clock::now();
        long framesSincePlaced = -1;
        while (game.LevelsFinished() == finished && game.Clock().Now() - startedAt < (smoke ? 3.0 : 120.0)) {
            const long before = AllocationCount();
            game.RunFrame();
            if (placed) {
                placed = false;
                framesSincePlaced = 0;
                // The bodies as the level starts, characters placed, for the bare loop.
                const auto copying = Clock::now();
                bare = std::make_unique<BareWorld>(WorldCopy::Of(game.Scene()));
                gameWall -= std::chrono::duration<double>(Clock::now() - copying).count();
            } else if (framesSincePlaced >= 0 && ++framesSincePlaced > 60) {
                const long made = AllocationCount() - before;   // once the level runs
                allocations += made;
                ++countedFrames;
                if (game.LevelsFinished() != finished) {
                    finishAllocations += made;
                    ++finishFrames;
                }
            }
        }
        gameWall += std::chrono::duration<double>(Clock::now() - start).count();
        const double levelSeconds = game.Clock().Now() - startedAt;
        gameSeconds += levelSeconds;
        if (game.LevelsFinished() == finished) {
            if (!smoke) std::fprintf(stderr, "level %d was not finished\n", level + 1);
            if (level + 1 < levels) {   // as the player would: out by the pause panel, in from the level list
                game.LeaveLevel();
                game.OpenLevel(level + 1);
            }
        }
        const double kb = StatusKb("VmRSS");
        if (level == 0) firstLevelKb = kb;
        lastLevelKb = kb;
        // The bare loop: the same game time of this level's bodies.
        if (bare) {
            const auto bareStart = Clock::now();
            for (double t = 0; t < levelSeconds; t += 0.02) bare->Step();
            bareWall += std::chrono::duration<double>(Clock::now() - bareStart).count();
            bare.reset();
        }
    }
    Report("catalogue.levels", levels);
    Report("catalogue.levels_finished", game.LevelsFinished());
    Report("catalogue.levels_loaded", game.LevelsLoaded());
    Report("catalogue.game_seconds", gameSeconds);
    Report("catalogue.game_speed", gameSeconds / std::max(gameWall, 1e-9));
    Report("catalogue.bare_speed", gameSeconds / std::max(bareWall, 1e-9));
    Report("catalogue.speed_ratio", bareWall / std::max(gameWall, 1e-9));
    Report("catalogue.peak_rss_mb", StatusKb("VmHWM") / 1024);
    Report("catalogue.rss_first_level_mb", firstLevelKb / 1024);
    Report("catalogue.rss_last_level_mb", lastLevelKb / 1024);
    Report("catalogue.allocs_per_frame", double(allocations) / double(std::max(countedFrames, 1L)));
    Report("catalogue.allocs_per_frame_but_finish",
           double(allocations - finishAllocations) / double(std::max(countedFrames - finishFrames, 1L)));
    Report("catalogue.allocs_per_finish_frame", double(finishAllocations) / double(std::max(finishFrames, 1L)));
    return 0;
}

}  // namespace bench
