// The log's history stays bounded when something warns every frame for as long as it runs.
#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>

namespace qx5 {
namespace {

TEST(LogHistory, KeepsTheNewestEntriesWithinItsCap)
{
    Log::SetQuiet(true);
    Log::ClearHistory();
    const std::size_t written = Log::kMaxHistory * 3 + 7;
    for (std::size_t i = 0; i < written; ++i)
        Log::Warning(std::to_string(i));
    const auto& history = Log::History();
    EXPECT_LE(history.size(), Log::kMaxHistory);
    EXPECT_GE(history.size(), Log::kMaxHistory / 2);
    EXPECT_EQ(history.back().message, std::to_string(written - 1));
    EXPECT_EQ(history.front().message, std::to_string(written - history.size())) << "the oldest go first, in order";
    Log::ClearHistory();
    Log::SetQuiet(false);
}

} // namespace
} // namespace qx5
