#pragma once
// The shell's clock for stored time stamps: local time in milliseconds since 0001-01-01 00:00
// (the proleptic Gregorian calendar), not Unix time. During the 2020s it reads about 6.38e13.
#include <cstdint>
#include <optional>

struct TimeHelper {
    // Now, local time, milliseconds since the year 1.
    [[nodiscard]] static std::int64_t getCurTimeInMillySecond();
    // Fixes "now" for tests (a value on this same scale); none goes back to the real clock.
    static void SetNowForTests(std::optional<std::int64_t> localMillis);
    // A local date and time on the same scale (month and day from 1).
    [[nodiscard]] static std::int64_t LocalMillisFromDate(int year, int month, int day, int hour, int minute, int second);
};
