/*
 * Checks the operation rules as plain functions from two input values to a result text, with no
 * blocks, world or frames. One loop calls each row's function pointer with its two operands and
 * compares the returned string exactly. The rows therefore pin how a number is written as well as
 * its value, such as 0.2 for 0.3 minus 0.1.
 */
#include "instructions/qx5_more_operation_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using R = QX5_MoreOperationRules;
using V = QX5_InputValues;
using Operation = std::string (*)(const V&, const V&);

// The rule takes one operand; the ignored second one gives it the signature the table's function
// pointers share.
std::string Round(const V& a, const V&) { return R::Round(a); }

TEST(QX5_MoreOperationRules, OperationTable)
{
    struct Case {
        const char* name;
        Operation operation;
        V a;
        V b;
        std::string expected;
    };
    // The remainder follows the sign of the right operand: -7 by 3 is -7 + 9 = 2, where std::fmod
    // would give -1. When one side is text, less compares lengths in characters, not bytes: the
    // two Chinese characters take six bytes in UTF-8 but still count as fewer than the three of
    // "abc".
    const Case cases[] = {
        { "subtract: numbers", R::Subtract, V("5"), V("7"), "-2" },
        { "subtract: seven digits", R::Subtract, V("0.3"), V("0.1"), "0.2" },
        { "subtract: text counts as 0", R::Subtract, V("abc"), V("2"), "-2" },

        { "divide: numbers", R::Divide, V("7"), V("2"), "3.5" },
        { "divide: thirds shown to seven digits", R::Divide, V("1"), V("3"), "0.3333333" },
        { "divide: by zero gives 0", R::Divide, V("5"), V("0"), "0" },
        { "divide: zero by zero gives 0", R::Divide, V("0"), V("0"), "0" },
        { "divide: by a text (0) gives 0", R::Divide, V("5"), V("x"), "0" },

        { "remainder: numbers", R::Remainder, V("7"), V("3"), "1" },
        { "remainder: negative left takes the sign of the right", R::Remainder, V("-7"), V("3"), "2" },
        { "remainder: negative right", R::Remainder, V("7"), V("-3"), "-2" },
        { "remainder: fractions", R::Remainder, V("5.5"), V("2"), "1.5" },
        { "remainder: exact", R::Remainder, V("-6"), V("3"), "0" },
        { "remainder: by zero gives 0", R::Remainder, V("7"), V("0"), "0" },

        { "less: numbers", R::LessThan, V("9"), V("10"), "1" },
        { "less: equal numbers", R::LessThan, V("3"), V("3"), "0" },
        { "less: texts compare lengths", R::LessThan, V("ab"), V("100"), "1" },
        { "less: Chinese characters count one each", R::LessThan, V("中文"), V("abc"), "1" },

        { "round: down", Round, V("2.4"), V(""), "2" },
        { "round: half away from zero", Round, V("2.5"), V(""), "3" },
        { "round: negative half away from zero", Round, V("-2.5"), V(""), "-3" },
        { "round: negative zero is written 0", Round, V("-0.4"), V(""), "0" },
        { "round: text counts as 0", Round, V("abc"), V(""), "0" },

        { "join: texts", R::Join, V("space"), V("ship"), "spaceship" },
        { "join: numbers are joined, not added", R::Join, V("1"), V("2"), "12" },
        { "join: keeps spaces as typed", R::Join, V("hello "), V(" 2"), "hello  2" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.operation(c.a, c.b), c.expected);
    }
}

} // namespace
