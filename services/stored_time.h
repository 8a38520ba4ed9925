#pragma once
// Shell times in stored settings: signed 64-bit milliseconds written as decimal text, because
// the store keeps 32-bit integers only.
#include <cstdint>
#include <optional>
#include <string_view>

// The whole text as a signed 64-bit decimal; none for anything else (blanks, fractions, overflow).
[[nodiscard]] std::optional<std::int64_t> ParseStoredTime(std::string_view text);
