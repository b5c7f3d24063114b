// The game's physics against the bare Box2D program, N characters in a real level laid flat (its
// keys, door, buttons and movers kept, its ground one wide floor): controllers, ground tests, bot
// decisions, triggers, keys and movers, the trace off. The game runs headless frames (the clock
// drives the bots' decisions), timed per physics step they take.
#include <cstdio>
#include <string>

#include "BareWorld.h"
#include "GameSession.h"
#include "Interleaved.h"
#include "engine/physics/PhysicsWorld.h"

long AllocationCount();   // AllocationCount.cpp

namespace bench {

int RunPhysicsCase(int characters, bool smoke) {
    PrepareGameProcess();
    GameSession game({characters, false, false, true, GameSession::Settings::Sound::None, true});
    if (!game.PlayLevel(BUSIEST_LEVEL)) return 1;
    // Both sides time a settled stretch: the columns have landed and hold, the bare walkers have
    // spread, and neither side's step time drifts any more (150 steps are well past both).
    BareWorld bare(WorldCopy::Of(game.Scene()));
    for (int i = 0; i < SETTLING_STEPS; ++i) bare.Step();
    const long placed = game.Scene().PhysicsStepCount();
    while (game.Scene().PhysicsStepCount() - placed < SETTLING_STEPS) game.RunFrame();

    const int stepsPerRound = smoke ? 2 : characters >= 1000 ? 5 : characters >= 100 ? 10 : 25;
    const int rounds = smoke ? 3 : characters >= 1000 ? 15 : 31;
    engine::PhysicsWorld& world = *game.Scene().GetSystem<engine::PhysicsWorld>();
    long allocations = 0, steps = 0;
    const long queriesBefore = world.QueriesMade();
    const SideBySide t = Interleave(
        rounds,
        [&] {
            const long first = game.Scene().PhysicsStepCount(), before = AllocationCount();
            while (game.Scene().PhysicsStepCount() - first < stepsPerRound) game.RunFrame();
            allocations += AllocationCount() - before;
            const long made = game.Scene().PhysicsStepCount() - first;
            steps += made;
            return made;
        },
        [&] {
            for (int i = 0; i < stepsPerRound; ++i) bare.Step();
            return stepsPerRound;
        });
    const std::string n = std::to_string(characters);
    Report(("physics." + n + ".game_us").c_str(), t.game * 1e6);
    Report(("physics." + n + ".bare_us").c_str(), t.bare * 1e6);
    Report(("physics." + n + ".ratio").c_str(), t.Ratio());
    Report(("physics." + n + ".allocs_per_step").c_str(), double(allocations) / double(std::max(steps, 1L)));
    Report(("physics." + n + ".game_queries_per_character").c_str(),
           double(world.QueriesMade() - queriesBefore) / double(std::max(steps, 1L)) / characters);
    Report(("physics." + n + ".bare_queries_per_character").c_str(), 3);
    return 0;
}

}  // namespace bench
