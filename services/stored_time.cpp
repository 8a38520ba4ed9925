/*
 * Reads a stored time back with from_chars, which ignores the locale.
 */
#include "stored_time.h"

#include <charconv>

std::optional<std::int64_t> ParseStoredTime(std::string_view text)
{
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first non-digit: "12x" yields 12, but end falls short of the text's
    // end.
    if (error != std::errc {} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}
