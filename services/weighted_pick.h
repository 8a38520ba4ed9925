#pragma once
// The configuration's weighted pick: a draw from 0 to the sum of the weights (both included),
// then the first entry whose running total reaches the draw. A draw of 0 always lands on the
// first entry, so entry 0 has one extra chance in (sum + 1), even with weight 0.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// The weights' sum in 32-bit arithmetic (wrapping, as the stored documents were made for).
[[nodiscard]] std::int32_t WeightSum(std::span<const std::int32_t> weights);
// The entry the draw lands on; none for no entries, or when no running total reaches the draw.
[[nodiscard]] std::optional<std::size_t> PickForDraw(std::span<const std::int32_t> weights, std::int32_t draw);
// A uniform draw from 0 to sum inclusive with the game's random source, then PickForDraw.
[[nodiscard]] std::optional<std::size_t> PickWeighted(std::span<const std::int32_t> weights);
