// Player values: the number rule and the number format run at every read of an input and
// every operation result, many times per frame in a running program. Goal: 200 ns or less each.
#include "instructions/qx5_number_format.h"
#include "model/qx5_number.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>

namespace {

// A mix of what inputs hold: typed whole numbers and fractions, group separators, exponents,
// formatted results read back, and texts that are not numbers.
constexpr std::array<std::string_view, 10> ParseTexts {
    "12", " -3.5 ", "1,000", "0.30000001", "1E+07", "123456.7", "2.5e-3", "abc", "1e39", "Infinity",
};

void BM_Values_ParseNumber(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        auto parsed = QX5_Number::Parse(ParseTexts[i++ % ParseTexts.size()]);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_Values_ParseNumber);

constexpr std::array<float, 10> FormatValues {
    5.0f, -4.0f, 0.3f, 123456.7f, 1e7f, 1e-5f, 1.0f / 3.0f, -2.5e10f, 1000000.5f, 0.00012345678f,
};

// The allocating form, as operations return their results.
void BM_Values_FormatNumber(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = QX5_NumberFormat::Format(FormatValues[i++ % FormatValues.size()]);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_Values_FormatNumber);

} // namespace
