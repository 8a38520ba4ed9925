/*
 * Checks how texts become numbers, first through the parser alone and then through the input value
 * built from a text. Both tests walk a table of named rows and trace the row's name, so a failure
 * tells which text broke. The second table repeats a few outcomes of the first: a text the parser
 * refuses stays a text, with zero as its number.
 */
#include "model/qx5_input_values.h"
#include "model/qx5_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

struct ParseCase {
    const char* name;
    std::string text;
    std::optional<float> expected; // none: the text is not a number
};

TEST(QX5_Number, ReadsTextsByTheInvariantCultureRule)
{
    // Commas are dropped from the whole part, so "3,5" reads as 35, but one needs a digit before
    // it and may not follow the point: ",5" and "1.2,3" are refused. 16777217 is 2^24 + 1, halfway
    // between two floats, and goes to the even one, 16777216. 3.40282357e38 lies past the midpoint
    // between the largest float and 2^128, so it would round to infinity and is refused; only the
    // exact words give infinity.
    const ParseCase cases[] = {
        { "whole", "12", 12.0f },
        { "spaces around", " 12 ", 12.0f },
        { "tabs and line breaks around", "\t12\r\n", 12.0f },
        { "negative fraction", "-3.5", -3.5f },
        { "explicit plus", "+2", 2.0f },
        { "exponent", "1e3", 1000.0f },
        { "formatted large value reads back", "1E+07", 1e7f },
        { "formatted small value reads back", "1E-05", 1e-5f },
        { "negative exponent", "2.5e-3", 2.5e-3f },
        { "group separator", "1,000", 1000.0f },
        { "comma is a group separator, not a decimal one", "3,5", 35.0f },
        { "group separators anywhere in the whole part", "1,2,,3,", 123.0f },
        { "group separator after a leading zero", "0,5", 5.0f },
        { "fraction without whole part", ".5", 0.5f },
        { "point without fraction", "5.", 5.0f },
        { "rounds to the nearest float", "0.1", 0.1f },
        { "beyond 24 bits rounds", "16777217", 16777216.0f },
        { "many digits", "0.10000000000000000555111512312578270211815834045410156250000000000000000000000000000000000000000000000000000000000000000000001", 0.1f },
        { "largest float", "3.4028235e38", std::numeric_limits<float>::max() },
        { "below the float range reads as zero", "1e-50", 0.0f },
        { "huge negative exponent", "1e-99999999999", 0.0f },
        { "smallest subnormal", "1.4e-45", std::numeric_limits<float>::denorm_min() },
        { "negative zero", "-0", -0.0f },
        { "infinity word", "Infinity", Inf },
        { "negative infinity word", "-Infinity", -Inf },
        { "not-a-number word with spaces", " NaN ", NaN },
        { "beyond the float range", "1e39", std::nullopt },
        { "beyond the float range, negative", "-1e39", std::nullopt },
        { "rounds up to infinity", "3.40282357e38", std::nullopt },
        { "huge exponent", "1e99999999999", std::nullopt },
        { "empty", "", std::nullopt },
        { "spaces only", "   ", std::nullopt },
        { "letters", "abc", std::nullopt },
        { "trailing letter", "3,5x", std::nullopt },
        { "hexadecimal", "0x10", std::nullopt },
        { "two points", "1.5.2", std::nullopt },
        { "group separator in the fraction", "1.2,3", std::nullopt },
        { "leading group separator", ",5", std::nullopt },
        { "space inside", "1 000", std::nullopt },
        { "space after the sign", "- 5", std::nullopt },
        { "two signs", "+-5", std::nullopt },
        { "sign alone", "-", std::nullopt },
        { "point alone", ".", std::nullopt },
        { "exponent without digits", "1e", std::nullopt },
        { "exponent sign without digits", "1e+", std::nullopt },
        { "exponent alone", "e5", std::nullopt },
        { "words are case-sensitive", "infinity", std::nullopt },
        { "no plus before the infinity word", "+Infinity", std::nullopt },
        { "no minus before the not-a-number word", "-NaN", std::nullopt },
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<float> parsed = QX5_Number::Parse(c.text);
        // This must stop the test on a mismatch, because the lines below dereference both
        // optionals.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << '"' << c.text << '"';
        if (!c.expected)
            continue;
        // NaN is unequal even to itself, so EXPECT_EQ would fail on a correct result.
        if (std::isnan(*c.expected)) {
            EXPECT_TRUE(std::isnan(*parsed));
            continue;
        }
        EXPECT_EQ(*parsed, *c.expected);
        // -0.0f equals 0.0f, so the comparison above can't tell whether "-0" kept its sign.
        EXPECT_EQ(std::signbit(*parsed), std::signbit(*c.expected));
    }
}

TEST(QX5_InputValues, ConstructorFromTextAppliesTheNumberRule)
{
    struct Case {
        const char* name;
        std::string text;
        bool isText;
        float floatValue;
    };
    // Spaces count for the text but not for the number: " 4 " is kept with its spaces while its
    // value is 4.
    const Case cases[] = {
        { "number", "4", false, 4.0f },
        { "number with spaces keeps its text", " 4 ", false, 4.0f },
        { "text", "abc", true, 0.0f },
        { "empty text is text", "", true, 0.0f },
        { "beyond the float range is text", "1e39", true, 0.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QX5_InputValues values(c.text);
        EXPECT_EQ(values.stringValue, c.text);
        EXPECT_EQ(values.isText, c.isText);
        EXPECT_EQ(values.floatValue, c.floatValue);
    }
}

} // namespace
