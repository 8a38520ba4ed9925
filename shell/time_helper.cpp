/*
 * Makes local time stamps by splitting the system clock into local calendar fields and counting
 * those as milliseconds since year 1, unless a fixed time is set.
 */
#include "shell/time_helper.h"

#include <chrono>
#include <ctime>

namespace {

std::optional<std::int64_t> gNowOverride;

// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kDaysFromYearOneToUnixEpoch = 719162;
constexpr std::int64_t kMillisPerDay = 86'400'000;

} // namespace

std::int64_t TimeHelper::LocalMillisFromDate(int year, int month, int day, int hour, int minute, int second)
{
    using namespace std::chrono;
    const sys_days date = year_month_day { std::chrono::year(year), std::chrono::month(unsigned(month)), std::chrono::day(unsigned(day)) };
    const std::int64_t days = date.time_since_epoch().count() + kDaysFromYearOneToUnixEpoch;
    // For 1970-01-02 00:00:01, days is 719163 and the result 62,135,683,201,000.
    return days * kMillisPerDay + ((std::int64_t(hour) * 60 + minute) * 60 + second) * 1000;
}

std::int64_t TimeHelper::getCurTimeInMillySecond()
{
    if (gNowOverride)
        return *gNowOverride;
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local {};
    localtime_r(&seconds, &local);
    // Calendar fields stop at whole seconds, so the milliseconds come from the same reading of the
    // clock; a second reading could fall in the next second.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return LocalMillisFromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec) + millis;
}

void TimeHelper::SetNowForTests(std::optional<std::int64_t> localMillis) { gNowOverride = localMillis; }
