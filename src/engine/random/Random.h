#pragma once
#include <cstdint>
#include <random>

namespace engine {

// A seedable uniform random source. The game draws from its scene's (Scene::GetRandom), seeded by
// --seed, so a run with a fixed seed repeats exactly.
class Random {
public:
    explicit Random(uint64_t seed = 1) : _engine(seed) {}

    void Seed(uint64_t seed) { _engine.seed(seed); }
    // Uniform in [min, max], both ends included.
    float Range(float min, float max) {
        if (!(max > min)) return min;
        const double unit = static_cast<double>(_engine()) / static_cast<double>(std::mt19937_64::max());
        return static_cast<float>(min + (max - min) * unit);
    }
    // Uniform integer in [min, max).
    int RangeInt(int min, int max) {
        if (max <= min) return min;
        return min + static_cast<int>(_engine() % static_cast<uint64_t>(max - min));
    }

private:
    std::mt19937_64 _engine;
};

}  // namespace engine
