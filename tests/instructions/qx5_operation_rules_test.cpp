/*
 * Exercises the pure rules behind the operation blocks, with input values built by hand instead of
 * spawned blocks. The main table calls each rule through one function pointer type and compares
 * the returned text, since results travel between blocks as strings. Random and Repeat have
 * separate tests, because one needs seeding and many draws and the other needs sizes too large for
 * a table of literals. Tests that draw random numbers seed the shared generator first, which keeps
 * them repeatable.
 */
#include "instructions/qx5_operation_rules.h"

#include "engine/random.h"
#include "model/qx5_number.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using R = QX5_OperationRules;
using V = QX5_InputValues;
using Operation = std::string (*)(const V&, const V&);

// Logic operations read texts only; Not reads its left input only.
std::string And(const V& a, const V& b) { return R::And(a.stringValue, b.stringValue); }
// These wrappers give the text-only rules the same signature as R::Sum and the others, which the
// table can then use directly.
std::string Nand(const V& a, const V& b) { return R::Nand(a.stringValue, b.stringValue); }
std::string Or(const V& a, const V& b) { return R::Or(a.stringValue, b.stringValue); }
std::string Nor(const V& a, const V& b) { return R::Nor(a.stringValue, b.stringValue); }
std::string Xor(const V& a, const V& b) { return R::Xor(a.stringValue, b.stringValue); }
std::string Xnor(const V& a, const V& b) { return R::Xnor(a.stringValue, b.stringValue); }
// Not receives the whole input value, as it needs more than the text: "5" is negated to "-5" while
// "abc" is reversed to "cba". The unnamed right input is ignored, so table rows pass an empty one.
std::string Not(const V& a, const V&) { return R::Not(a); }

// What a variable label gives: text even when it reads like a number.
V VariableName(std::string text) { return V(std::move(text), 0.0f, true); }

TEST(QX5_OperationRules, OperationTable)
{
    struct Case {
        const char* name;
        Operation operation;
        V a;
        V b;
        std::string expected;
    };
    // Kind decides the rule. Sum adds two numbers but joins as soon as one side is text; Multiply
    // repeats the text when exactly one side is text, and with two texts multiplies their numbers,
    // 0 * 0. Comparisons use lengths once a text is involved: "abc" beats "10" because 3 > 2.
    // Lengths are UTF-16 units, so "中文" counts 2 and the emoji 2. Not checks the truth words
    // before numbers, so "1" gives "0" but "1.0" gives "-1".
    const Case cases[] = {
        { "and: 1 and true", And, V("1"), V("true"), "1" },
        { "and: True is not true", And, V("True"), V("1"), "0" },
        { "and: 2 is not true", And, V("2"), V("1"), "0" },
        { "nand: both true", Nand, V("true"), V("1"), "0" },
        { "nand: one false", Nand, V("1"), V("0"), "1" },
        { "or: one true", Or, V("abc"), V("true"), "1" },
        { "or: both false", Or, V(""), V("0"), "0" },
        { "nor: both false", Nor, V("x"), V(""), "1" },
        { "nor: one true", Nor, V("0"), V("1"), "0" },
        { "xor: both true", Xor, V("true"), V("1"), "0" },
        { "xor: exactly one true", Xor, V("1"), V("false"), "1" },
        { "xnor: both false", Xnor, V("abc"), V("0"), "1" },
        { "xnor: one true", Xnor, V("1"), V("0"), "0" },

        { "sum: numbers", R::Sum, V("2"), V("3"), "5" },
        { "sum: number and text join", R::Sum, V("2"), V("a"), "2a" },
        { "sum: the empty text is text", R::Sum, V("a"), V(""), "a" },
        { "sum: single precision shown to seven digits", R::Sum, V("0.1"), V("0.2"), "0.3" },
        { "sum: variable names join even when they read as numbers", R::Sum, VariableName("7"), V("1"), "71" },
        { "sum: keeps the texts as typed", R::Sum, V(" 2"), V("x"), " 2x" },
        { "sum: large result in exponent form", R::Sum, V("9999999"), V("1"), "1E+07" },

        { "multiply: text times number", R::Multiply, V("ab"), V("3"), "ababab" },
        { "multiply: number times text", R::Multiply, V("3"), V("ab"), "ababab" },
        { "multiply: count truncated toward zero", R::Multiply, V("ab"), V("2.9"), "abab" },
        { "multiply: negative count", R::Multiply, V("ab"), V("-1"), "" },
        { "multiply: count below one", R::Multiply, V("ab"), V("0.9"), "" },
        { "multiply: not-a-number count", R::Multiply, V("ab"), V("NaN"), "" },
        { "multiply: two texts multiply their numbers", R::Multiply, V("ab"), V("cd"), "0" },
        { "multiply: numbers", R::Multiply, V("4"), V("2.5"), "10" },

        { "bigger: texts compare lengths", R::BiggerThan, V("abc"), V("10"), "1" },
        { "bigger: numbers", R::BiggerThan, V("10"), V("9"), "1" },
        { "bigger: numbers, smaller", R::BiggerThan, V("9"), V("10"), "0" },
        { "bigger: Chinese characters count one each", R::BiggerThan, V("中文"), V("abc"), "0" },
        { "bigger: not a number", R::BiggerThan, V("NaN"), V("1"), "0" },

        { "equal: same length texts", R::Equal, V("abc"), V("xyz"), "1" },
        { "equal: numbers by value", R::Equal, V("2"), V("2.0"), "1" },
        { "equal: different lengths", R::Equal, V("ab"), V("abc"), "0" },
        { "equal: a character beyond the basic plane counts two", R::Equal, V("😀"), V("ab"), "1" },
        { "equal: not a number is not equal to itself", R::Equal, V("NaN"), V("NaN"), "0" },

        { "not: true", Not, V("1"), V(""), "0" },
        { "not: false word", Not, V("false"), V(""), "1" },
        { "not: zero", Not, V("0"), V(""), "1" },
        { "not: text reversed", Not, V("abc"), V(""), "cba" },
        { "not: text reversed by characters", Not, V("中文!"), V(""), "!文中" },
        { "not: number negated", Not, V("5"), V(""), "-5" },
        { "not: 1.0 is a number, not true", Not, V("1.0"), V(""), "-1" },
        { "not: the empty input", Not, V(""), V(""), "" },
        { "not: zero written otherwise", Not, V("0.0"), V(""), "0" },

        { "random: equal bounds", R::Random, V("1"), V("1"), "1" },
        { "random: a text bound", R::Random, V("a"), V("5"), "0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.operation(c.a, c.b), c.expected);
    }
}

TEST(QX5_OperationRules, RandomIsUniformOverTheClosedIntervalInEitherOrder)
{
    qx5::Random::Seed(7);
    // Guards against a generator that yields whole numbers only, which the range checks alone
    // would accept.
    bool sawFraction = false;
    for (int i = 0; i < 200; ++i) {
        // Even rounds pass the bounds as 10, 0 and odd rounds as 0, 10, so both orders get 100
        // draws.
        const std::string text = R::Random(V(i % 2 ? "0" : "10"), V(i % 2 ? "10" : "0"));
        const std::optional<float> value = QX5_Number::Parse(text);
        ASSERT_TRUE(value.has_value()) << text;
        EXPECT_GE(*value, 0.0f);
        EXPECT_LE(*value, 10.0f);
        // The cast to int drops the fraction: 2.5 becomes 2 and differs, 3 stays 3.
        sawFraction |= *value != float(int(*value));
    }
    EXPECT_TRUE(sawFraction);

    qx5::Random::Seed(42);
    const std::string first = R::Random(V("-3"), V("3"));
    // Reseeding rewinds the generator; without it the second call would take the next draw and
    // differ from the first.
    qx5::Random::Seed(42);
    EXPECT_EQ(R::Random(V("-3"), V("3")), first);
}

TEST(QX5_OperationRules, TextRepetitionStopsAtTheCap)
{
    struct Case {
        const char* name;
        std::string text;
        // A float, so that a row can pass an infinite count, which no integer could hold.
        float count;
        std::size_t copies;
    };
    // Longer than the cap of 65536 units, so not even one copy fits; the rule still keeps a single
    // whole copy.
    const std::string longText(70000, 'x');
    // The cap divided by the text's length in UTF-16 units, rounded down, gives the copies: 65536
    // / 2 = 32768, and 65536 / 3 = 21845 with one unit left unused. "中" is one unit but three
    // bytes in UTF-8, so it reaches 65536 copies; a byte-based cap would stop at 21845.
    const Case cases[] = {
        { "fits exactly", "ab", 1e6f, 32768 },
        { "whole copies only", "abc", 1e9f, 21845 },
        { "infinite count", "ab", std::numeric_limits<float>::infinity(), 32768 },
        { "counted in UTF-16 units, not bytes", "中", 1e6f, 65536 },
        { "a pair of units per emoji", "😀", 1e6f, 32768 },
        { "a text longer than the cap is kept once", longText, 2.0f, 1 },
        { "below the cap the count holds", "ab", 1000.0f, 1000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string repeated = R::Repeat(c.text, c.count);
        // Both sides are in bytes, because size() counts bytes whatever unit the cap uses.
        EXPECT_EQ(repeated.size(), c.copies * c.text.size());
        EXPECT_EQ(repeated.substr(0, c.text.size()), c.text);
    }
    // The rule reaches the cap through Multiply too.
    EXPECT_EQ(R::Multiply(V("9999999999"), V("a")).size(), R::RepeatCapCharacters);
}

} // namespace
