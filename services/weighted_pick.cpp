/*
 * Picks an index with a chance proportional to its weight, by comparing a random draw with running
 * totals.
 */
#include "weighted_pick.h"

#include "engine/random.h"

#include <limits>

std::int32_t WeightSum(std::span<const std::int32_t> weights)
{
    // Unsigned, because signed overflow would be undefined; PickForDraw adds up the same way.
    std::uint32_t sum = 0;
    for (std::int32_t weight : weights)
        sum += std::uint32_t(weight);
    return std::int32_t(sum);
}

std::optional<std::size_t> PickForDraw(std::span<const std::int32_t> weights, std::int32_t draw)
{
    std::uint32_t total = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        total += std::uint32_t(weights[i]);
        // Weights 2, 0, 3 give totals 2, 2, 5: draws 0 to 2 pick entry 0, draws 3 to 5 entry 2.
        if (std::int32_t(total) >= draw)
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> PickWeighted(std::span<const std::int32_t> weights)
{
    if (weights.empty())
        return std::nullopt;
    std::int32_t sum = WeightSum(weights);
    // Range's upper end is exclusive; a sum at the top of the range cannot grow by one.
    std::int32_t draw = sum == std::numeric_limits<std::int32_t>::max() ? qx5::Random::Range(0, sum)
                                                                        : qx5::Random::Range(0, sum + 1);
    return PickForDraw(weights, draw);
}
