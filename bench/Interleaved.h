#pragma once
// Times two pieces of work side by side in one process: round after round, each runs `perRound`
// times, the one that goes first alternating, so that a machine busy for a moment slows both.
// The figure of each is its median round, per run.
#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

struct SideBySide {
    double game = 0;   // seconds per run
    double bare = 0;
    double Ratio() const { return bare > 0 ? game / bare : 0; }
};

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// As Interleave, for work that times itself (another process's, say): `game` and `bare` return
// their seconds per unit.
template <class Game, class Bare>
SideBySide InterleaveTimed(int rounds, Game&& game, Bare&& bare) {
    std::vector<double> g, b;
    for (int r = 0; r < rounds; ++r) {
        if (r % 2 == 0) {
            g.push_back(game());
            b.push_back(bare());
        } else {
            b.push_back(bare());
            g.push_back(game());
        }
    }
    return {Median(g), Median(b)};
}

// `game` and `bare` return how many units of work they did (steps, frames); the time is per unit.
template <class Game, class Bare>
SideBySide Interleave(int rounds, Game&& game, Bare&& bare) {
    auto timed = [](auto& work) {
        const auto start = std::chrono::steady_clock::now();
        const double units = static_cast<double>(work());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / std::max(units, 1.0);
    };
    return InterleaveTimed(rounds, [&] { return timed(game); }, [&] { return timed(bare); });
}

// One figure for the table: "name value" on standard output, read back by the table.
void Report(const char* name, double value);

}  // namespace bench
