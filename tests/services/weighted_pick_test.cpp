#include "services/weighted_pick.h"

#include "engine/random.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Which entry each draw from 0 to the sum lands on.
std::vector<std::optional<std::size_t>> AllDraws(const std::vector<std::int32_t>& weights)
{
    std::vector<std::optional<std::size_t>> picks;
    for (std::int32_t draw = 0; draw <= WeightSum(weights); ++draw)
        picks.push_back(PickForDraw(weights, draw));
    return picks;
}

TEST(WeightedPick, EveryDrawLandsWhereTheRunningTotalFirstReachesIt)
{
    using Picks = std::vector<std::optional<std::size_t>>;
    struct Case {
        std::string name;
        std::vector<std::int32_t> weights;
        Picks expected;
    };
    const Case cases[] = {
        // Draw 0 lands on entry 0 although its weight is 0: one chance in six.
        { "[0, 5]", { 0, 5 }, { 0, 1, 1, 1, 1, 1 } },
        // The zero-weight middle entry is never reached.
        { "[3, 0, 2]", { 3, 0, 2 }, { 0, 0, 0, 0, 2, 2 } },
        { "all zero", { 0, 0, 0 }, { 0 } },
        { "no entries", {}, { std::nullopt } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AllDraws(c.weights), c.expected);
    }
}

TEST(WeightedPick, DrawsCoverZeroToTheSumInclusive)
{
    qx5::Random::Seed(7);
    std::map<std::size_t, int> counts;
    const std::vector<std::int32_t> weights { 0, 5 };
    for (int i = 0; i < 6000; ++i)
        ++counts[PickWeighted(weights).value()];
    // Entry 0 only through draw 0: about 1000 of 6000.
    EXPECT_GT(counts[0], 800);
    EXPECT_LT(counts[0], 1200);
    EXPECT_EQ(counts[0] + counts[1], 6000);
    EXPECT_FALSE(PickWeighted({}).has_value());
}

} // namespace
