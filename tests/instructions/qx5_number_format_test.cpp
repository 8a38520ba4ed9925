/*
 * Checks the text form of floats and booleans that operation blocks hand to each other. A table
 * fixes the exact output of Format, a round trip through QX5_Number::Parse shows that this output
 * can feed another input, and a last test ties IsTrue to what FormatBool writes. The tests share
 * no state, so they can run in any order.
 */
#include "instructions/qx5_number_format.h"

#include "model/qx5_number.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

TEST(QX5_NumberFormat, WritesTheGeneralFormatWithSevenSignificantDigits)
{
    struct Case {
        const char* name;
        float value;
        std::string expected;
    };
    // Decimal exponents -4 to 6 are written in fixed form and anything outside in scientific form,
    // so 9999999 stays whole while 1e7 becomes 1E+07. Trailing zeros are dropped: the float sum
    // 0.1 + 0.2 is slightly above 0.3 but rounds to 0.3000000 and prints as 0.3. The tie rows use
    // values a float holds exactly; 1000000.5 would give 1000000 if ties went to even.
    const Case cases[] = {
        { "zero", 0.0f, "0" },
        { "negative zero has no sign", -0.0f, "0" },
        { "whole", 5.0f, "5" },
        { "negative whole", -4.0f, "-4" },
        { "fraction", 2.5f, "2.5" },
        { "single-precision sum of 0.1 and 0.2", 0.1f + 0.2f, "0.3" },
        { "thirds round to seven digits", 1.0f / 3.0f, "0.3333333" },
        { "rounds up in the seventh digit", 2.0f / 3.0f, "0.6666667" },
        { "seven digits with a fraction", 123456.7f, "123456.7" },
        { "largest fixed whole", 9999999.0f, "9999999" },
        { "exponent 7 switches to scientific", 1e7f, "1E+07" },
        { "scientific keeps seven digits", 123456789.0f, "1.234568E+08" },
        { "exponent -4 stays fixed", 1e-4f, "0.0001" },
        { "small fixed keeps seven digits", 0.00012345678f, "0.0001234568" },
        { "exponent -5 switches to scientific", 1e-5f, "1E-05" },
        { "scientific with a fraction", 1.5e-5f, "1.5E-05" },
        { "largest float", std::numeric_limits<float>::max(), "3.402823E+38" },
        { "smallest subnormal", std::numeric_limits<float>::denorm_min(), "1.401298E-45" },
        { "negative scientific", -2.5e10f, "-2.5E+10" },
        // Exact ties in the eighth digit round away from zero, not to even.
        { "whole tie", 12345665.0f, "1.234567E+07" },
        { "tie at the point", 1000000.5f, "1000001" },
        { "tie in the fraction", 10.015625f, "10.01563" },
        { "tie just above one", 1.0078125f, "1.007813" },
        { "small tie", 0.00048828125f, "0.0004882813" },
        { "negative tie", -1000000.5f, "-1000001" },
        { "infinity", std::numeric_limits<float>::infinity(), "Infinity" },
        { "negative infinity", -std::numeric_limits<float>::infinity(), "-Infinity" },
        { "not a number", std::numeric_limits<float>::quiet_NaN(), "NaN" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QX5_NumberFormat::Format(c.value), c.expected);
    }
}

// Every result is parsed again when it feeds another operation's input.
TEST(QX5_NumberFormat, ResultsReadBackAsNumbers)
{
    for (float value : { 1e7f, -1.5e-5f, 123456.7f, 3.4e38f, std::numeric_limits<float>::infinity(), 0.1f }) {
        const std::string text = QX5_NumberFormat::Format(value);
        SCOPED_TRACE(text);
        const std::optional<float> parsed = QX5_Number::Parse(text);
        // Stops the test before the empty optional would be dereferenced below.
        ASSERT_TRUE(parsed.has_value());
        // Texts are compared, not floats: seven digits do not always identify one float, so the
        // parsed value may differ slightly from the original yet must print the same.
        EXPECT_EQ(QX5_NumberFormat::Format(*parsed), text);
    }
}

TEST(QX5_NumberFormat, TruthIsExactlyOneOrTrue)
{
    struct Case {
        const char* text;
        bool expected;
    };
    // The match is on the exact characters, with no trimming, case folding or number parsing: "
    // 1", "True" and "1.0" are all false.
    const Case cases[] = {
        { "1", true }, { "true", true }, { "True", false }, { "TRUE", false }, { "1.0", false },
        { " 1", false }, { "0", false }, { "false", false }, { "", false }, { "yes", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QX5_NumberFormat::IsTrue(c.text), c.expected);
    }
    EXPECT_EQ(QX5_NumberFormat::FormatBool(true), "1");
    EXPECT_EQ(QX5_NumberFormat::FormatBool(false), "0");
}

} // namespace
