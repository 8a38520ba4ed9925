#pragma once
// A seedable uniform random source shared by the game (the runner's --seed makes runs repeatable).
#include <cstdint>

namespace qx5 {

class Random {
public:
    static void Seed(std::uint64_t seed);
    // Uniform in [min, max], both ends included.
    [[nodiscard]] static float Range(float min, float max);
    // Uniform integer in [min, max), or min when max <= min.
    [[nodiscard]] static int Range(int min, int max);
    // Uniform in [0, 1].
    [[nodiscard]] static float Value();
};

} // namespace qx5
