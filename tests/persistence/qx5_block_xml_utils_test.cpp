/*
 * Table-driven checks of how block positions turn into text and back. Reading is lenient: text
 * that can't be read becomes 0 instead of an error. Writing gives one decimal per component, in
 * the shape the reader accepts. The last test sets the quick float reader against
 * QX5_Number::Parse, which serves as the reference for what a text means.
 */
#include "persistence/qx5_block_xml_utils.h"

#include "model/qx5_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// Commas alone separate the parts, so "(1,5, 2, 3)" has four parts, 1, 5, 2 and 3, and the fourth
// is dropped.
TEST(QX5_BlockXMLUtils, StringToVector3ReadsWhatItCan)
{
    struct Case {
        const char* name;
        const char* text;
        qx5::Vector3 expected;
    } cases[] = {
        { "written form", "(512.3, 288.0, 0.0)", { 512.3f, 288, 0 } },
        { "repeated parentheses", "((1, 2, 3))", { 1, 2, 3 } },
        { "no parentheses, no spaces", "1,2,3", { 1, 2, 3 } },
        { "negative and exponent", "(-1.5, 2e2, -0)", { -1.5f, 200, 0 } },
        { "unreadable part is 0", "(abc, 2, 3)", { 0, 2, 3 } },
        { "missing parts are 0", "(7)", { 7, 0, 0 } },
        { "empty", "", { 0, 0, 0 } },
        { "extra parts ignored", "(1, 2, 3, 4)", { 1, 2, 3 } },
        { "decimal comma splits", "(1,5, 2, 3)", { 1, 5, 2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QX5_BlockXMLUtils::StringToVector3(c.text), c.expected);
    }
}

// 0.25, 0.75 and 2.5 are exact in binary, so only such values test the rule for halves. -9.95f is
// stored slightly nearer zero than -9.95 and therefore gives -9.9, not a carry to -10.0.
TEST(QX5_BlockXMLUtils, Vector3ToStringRoundsToOneDecimal)
{
    struct Case {
        const char* name;
        qx5::Vector3 value;
        const char* expected;
    } cases[] = {
        { "rounds up", { 10.26f, 288, 0 }, "(10.3, 288.0, 0.0)" },
        { "rounds down", { 10.24f, -3.04f, 1e6f }, "(10.2, -3.0, 1000000.0)" },
        { "halves away from zero", { 0.25f, -0.75f, 2.5f }, "(0.3, -0.8, 2.5)" },
        { "carry into the integer part", { 99.96f, -9.95f, 0.05f }, "(100.0, -9.9, 0.1)" },
        { "tiny negative is plain zero", { -0.04f, -0.0f, 0 }, "(0.0, 0.0, 0.0)" },
        // 0.35f is 0.34999999..., 1.45f is 1.45000004..., 123456.05f is 123456.046875.
        { "the float's exact value decides", { 0.35f, 1.45f, 123456.05f }, "(0.3, 1.5, 123456.0)" },
        { "large values, every digit", { 3e9f, 1e17f, 1e20f }, "(3000000000.0, 99999998430674944.0, 100000002004087734272.0)" },
        { "not finite", { std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN() },
            "(Infinity, -Infinity, NaN)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QX5_BlockXMLUtils::Vector3ToString(c.value), c.expected);
    }
}

// Positions in the written shape are read by a shortcut; it must give the float the number
// rule gives, bit for bit, on its side of every limit it has (digit count, point, sign).
TEST(QX5_BlockXMLUtils, StringToFloatMatchesTheNumberRule)
{
    std::vector<std::string> texts { "-0.0", "-0", "0.0", ".5", "5.", "-.5", "1..2", ".", "-", "", " 7", "  -7.25", "7 ", "+7",
        "9999999", "99999999", "9999.999", "0.0000001", "0.00000001", "1677721.7", "16777217", "0000001", "0.1", "-9.9" };
    // Every digit string of a range with the point at each place, both signs.
    for (int value = 0; value < 30000; value += 7) {
        // The factor spreads the values over one to seven digits, up to 29995 * 331 = 9928345. The
        // value 7 gives "2317", hence ".2317", "2.317" and so on to "2317.", each with and without
        // a minus.
        std::string digits = std::to_string(value * 331);
        for (size_t point = 0; point <= digits.size(); ++point) {
            std::string text = digits.substr(0, point) + "." + digits.substr(point);
            texts.push_back(text);
            texts.push_back("-" + text);
        }
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        float expected = QX5_Number::Parse(text).value_or(0.0f);
        // Bits are compared because == treats -0.0 and 0.0 as equal and would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(QX5_BlockXMLUtils::StringToFloat(text)), std::bit_cast<std::uint32_t>(expected));
    }
}
