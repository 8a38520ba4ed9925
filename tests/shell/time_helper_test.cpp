// The shell's clock counts local milliseconds from the year 1, not from 1970.
#include "shell/time_helper.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeHelperTest, MillisecondsSinceTheYearOne)
{
    EXPECT_EQ(TimeHelper::LocalMillisFromDate(1, 1, 1, 0, 0, 0), 0);
    EXPECT_EQ(TimeHelper::LocalMillisFromDate(1970, 1, 1, 0, 0, 0), 62'135'596'800'000);
    // From 28 February to 1 March is two days because of the 29th; with the extra second that
    // makes 172,801,000 ms.
    EXPECT_EQ(TimeHelper::LocalMillisFromDate(2024, 3, 1, 0, 0, 1) - TimeHelper::LocalMillisFromDate(2024, 2, 28, 0, 0, 0),
        2 * 86'400'000LL + 1000) << "2024 is a leap year";
    // The bounds admit clocks from about mid-2019 to early 2029.
    const std::int64_t now = TimeHelper::getCurTimeInMillySecond();
    EXPECT_GT(now, 6.37e13);
    EXPECT_LT(now, 6.40e13);
    TimeHelper::SetNowForTests(42);
    EXPECT_EQ(TimeHelper::getCurTimeInMillySecond(), 42);
    // The override is static, so it is lifted for later tests.
    TimeHelper::SetNowForTests(std::nullopt);
}

} // namespace
