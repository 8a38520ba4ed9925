#pragma once
// Text from outside (code files, names typed or read, paths) is bytes that may not be UTF-8.
// These read it leniently everywhere: what is not well-formed shows as U+FFFD, while the bytes
// themselves are kept, so a file read and written back is unchanged.
#include <cstddef>
#include <string>
#include <string_view>

namespace qx5 {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Decodes the codepoint at `offset` and moves `offset` past it. A byte that does not start a
// well-formed sequence (stray continuation, overlong form, surrogate, past U+10FFFF, cut off
// at the end) decodes as U+FFFD and advances one byte, so any input terminates.
[[nodiscard]] char32_t NextCodepoint(std::string_view utf8, std::size_t& offset);

// Appends the UTF-8 form of a valid codepoint.
void AppendUtf8(std::string& out, char32_t codepoint);

// The text with every byte that is not part of a well-formed sequence replaced by U+FFFD:
// valid UTF-8 for display, JSON and messages. Valid input comes back unchanged.
[[nodiscard]] std::string ValidUtf8(std::string_view bytes);

// Whether the bytes are well-formed UTF-8 throughout.
[[nodiscard]] bool IsValidUtf8(std::string_view bytes);

} // namespace qx5
