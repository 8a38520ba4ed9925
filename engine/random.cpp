/*
 * Draws every number from one generator created on first use, seeded from the system's random
 * device until Seed restarts its sequence.
 */
#include "random.h"

#include <random>

namespace qx5 {
namespace {
std::mt19937_64& Generator()
{
    static std::mt19937_64 generator { std::random_device {}() };
    return generator;
}
} // namespace

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

float Random::Value() { return Range(0.0f, 1.0f); }

float Random::Range(float min, float max)
{
    if (max < min)
        std::swap(min, max);
    // Closed interval: draw on [0, 1] with both ends reachable.
    double t = double(Generator()()) / double(std::mt19937_64::max());
    return float(min + (max - min) * t);
}

int Random::Range(int min, int max)
{
    if (max <= min)
        return min;
    // The distribution includes its upper bound, hence the minus one: Range(0, 3) yields 0, 1 or
    // 2.
    return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

} // namespace qx5
