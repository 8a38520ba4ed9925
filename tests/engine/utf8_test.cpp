// Lenient UTF-8: malformed bytes become U+FFFD for display and JSON, well-formed text is kept.
#include "engine/json_text.h"
#include "engine/utf8.h"

#include <gtest/gtest.h>

namespace qx5 {
namespace {

// Strings, not char pointers, because one case holds a nul byte that would end a C string early.
struct Utf8Case {
    const char* name;
    std::string bytes;
    std::string valid;
};

// Each byte of a broken sequence gets its own U+FFFD: the cut-off "\xE4\xB8" gives two and the
// three-byte surrogate gives three.
TEST(Utf8, ValidUtf8ReplacesEachBadByteAndKeepsTheRest)
{
    const Utf8Case cases[] = {
        { "plain and wide text", "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x9A\x80", "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x9A\x80" },
        { "a written U+FFFD stays", "x\xEF\xBF\xBDy", "x\xEF\xBF\xBDy" },
        { "stray byte", "a\xFF" "b", "a\xEF\xBF\xBD" "b" },
        { "cut-off sequence at the end", "a\xE4\xB8", "a\xEF\xBF\xBD\xEF\xBF\xBD" },
        { "overlong slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD" },
        { "surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" },
        { "nul is text", std::string("a\0b", 3), std::string("a\0b", 3) },
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ValidUtf8(c.bytes), c.valid);
        // Text counts as valid exactly when the replacement changes nothing.
        EXPECT_EQ(IsValidUtf8(c.bytes), c.bytes == c.valid);
        EXPECT_TRUE(IsValidUtf8(ValidUtf8(c.bytes)));
    }
}

TEST(Utf8, DumpJsonWritesBadBytesAsReplacements)
{
    // The ordered type keeps "name" before "list", which the exact comparison below needs. The
    // library's own dump throws on malformed UTF-8 by default.
    nlohmann::ordered_json value { { "name", "sc\xFFore" }, { "list", { "\xE4" } } };
    const std::string text = DumpJson(value);
    EXPECT_EQ(text, "{\"name\":\"sc\xEF\xBF\xBDore\",\"list\":[\"\xEF\xBF\xBD\"]}");
    EXPECT_NO_THROW((void)nlohmann::json::parse(text));
}

} // namespace
} // namespace qx5
