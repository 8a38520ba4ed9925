// The operation blocks read their section-0 inputs and return the rules' values; results fed
// into another operation are parsed again by the input that holds them.
#include "instructions/instructions_fixture.h"
#include "instructions/qx5_op_and.h"
#include "instructions/qx5_op_bigger_than.h"
#include "instructions/qx5_op_divide.h"
#include "instructions/qx5_op_join.h"
#include "instructions/qx5_op_less_than.h"
#include "instructions/qx5_op_remainder.h"
#include "instructions/qx5_op_round.h"
#include "instructions/qx5_op_subtract.h"
#include "instructions/qx5_op_equal.h"
#include "instructions/qx5_op_multiply.h"
#include "instructions/qx5_op_nand.h"
#include "instructions/qx5_op_nor.h"
#include "instructions/qx5_op_not.h"
#include "instructions/qx5_op_or.h"
#include "instructions/qx5_op_random.h"
#include "instructions/qx5_op_sum.h"
#include "instructions/qx5_op_xnor.h"
#include "instructions/qx5_op_xor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qx5::test {
namespace {

// Builds an operand that is itself an operation. Its operands have the same type, so calls nest
// into trees: Subtract of Divide(9, 3) and Round(0.6) is 3 - 1 = 2.
template<class T>
OperandDef Op(std::vector<OperandDef> operands)
{
    return { .op = Make<T>(), .operands = std::move(operands) };
}
// A leaf of such a tree: text typed into an input, with no operation set.
OperandDef V(std::string text) { return { .text = std::move(text) }; }

// Spawns the operation block and evaluates it as the input holding it would.
std::string Evaluate(const OperandDef& def)
{
    // A harness of its own for each evaluation keeps blocks and kept results of one row away from
    // the next.
    Harness harness;
    GameObject& block = harness.GetWorld().Spawn(BuildOperand(def));
    harness.Step();
    return block.GetComponent<I_QX5_BlockSectionHeaderInput>()->StringValue();
}

// The operation is held as a definition, not as a live block; Evaluate spawns it when its row
// runs.
struct OperationCase {
    const char* name;
    OperandDef operation;
    const char* expected;
};

// Logic takes the exact texts "1" and "true" as true; "True", "2" and "abc" count as false. Not
// has more cases: logic values flip, other numbers change sign and other texts are reversed. "1.0"
// is a number but not the text "1", so it becomes "-1" and not "0".
TEST(Operations, BlocksReadTheirInputsAndReturnTheRulesValues)
{
    // Sum and multiply calculate when both sides are numbers. With a text on one side, sum joins,
    // and multiply repeats the text by the whole part of the number, so 2.9 gives two copies and
    // -1 none. Bigger and equal fall back to lengths, which is why "abc" equals "xyz" and is
    // bigger than "10". "NaN" is a number here: by length it would beat "1", but a comparison with
    // NaN is false. Random with a text bound gives 0.
    const OperationCase cases[] = {
        { "and of 1 and true", Op<QX5_Op_And>({ V("1"), V("true") }), "1" },
        { "and of True and 1", Op<QX5_Op_And>({ V("True"), V("1") }), "0" },
        { "and of 2 and 1", Op<QX5_Op_And>({ V("2"), V("1") }), "0" },
        { "nand of 1 and 1", Op<QX5_Op_Nand>({ V("1"), V("1") }), "0" },
        { "or of 0 and true", Op<QX5_Op_Or>({ V("0"), V("true") }), "1" },
        { "nor of 0 and abc", Op<QX5_Op_Nor>({ V("0"), V("abc") }), "1" },
        { "xor of true and 1", Op<QX5_Op_Xor>({ V("true"), V("1") }), "0" },
        { "xnor of abc and 0", Op<QX5_Op_Xnor>({ V("abc"), V("0") }), "1" },
        { "sum of 2 and 3", Op<QX5_Op_Sum>({ V("2"), V("3") }), "5" },
        { "sum of 2 and a", Op<QX5_Op_Sum>({ V("2"), V("a") }), "2a" },
        { "sum of a and empty", Op<QX5_Op_Sum>({ V("a"), V("") }), "a" },
        { "sum of 0.1 and 0.2", Op<QX5_Op_Sum>({ V("0.1"), V("0.2") }), "0.3" },
        { "multiply ab by 3", Op<QX5_Op_Multiply>({ V("ab"), V("3") }), "ababab" },
        { "multiply 3 by ab", Op<QX5_Op_Multiply>({ V("3"), V("ab") }), "ababab" },
        { "multiply ab by 2.9", Op<QX5_Op_Multiply>({ V("ab"), V("2.9") }), "abab" },
        { "multiply ab by -1", Op<QX5_Op_Multiply>({ V("ab"), V("-1") }), "" },
        { "multiply ab by cd", Op<QX5_Op_Multiply>({ V("ab"), V("cd") }), "0" },
        { "multiply 4 by 2.5", Op<QX5_Op_Multiply>({ V("4"), V("2.5") }), "10" },
        { "multiply to ten million", Op<QX5_Op_Multiply>({ V("5000000"), V("2") }), "1E+07" },
        { "subtract 7 from 5", Op<QX5_Op_Subtract>({ V("5"), V("7") }), "-2" },
        { "divide 7 by 2", Op<QX5_Op_Divide>({ V("7"), V("2") }), "3.5" },
        { "divide 7 by 0", Op<QX5_Op_Divide>({ V("7"), V("0") }), "0" },
        { "remainder of -7 by 3", Op<QX5_Op_Remainder>({ V("-7"), V("3") }), "2" },
        { "round 2.5", Op<QX5_Op_Round>({ V("2.5") }), "3" },
        { "less 9 than 10", Op<QX5_Op_LessThan>({ V("9"), V("10") }), "1" },
        { "join 1 and 2", Op<QX5_Op_Join>({ V("1"), V("2") }), "12" },
        { "nested new operators", Op<QX5_Op_Subtract>({ Op<QX5_Op_Divide>({ V("9"), V("3") }), Op<QX5_Op_Round>({ V("0.6") }) }), "2" },
        { "bigger abc than 10", Op<QX5_Op_BiggerThan>({ V("abc"), V("10") }), "1" },
        { "bigger 10 than 9", Op<QX5_Op_BiggerThan>({ V("10"), V("9") }), "1" },
        { "bigger 9 than 10", Op<QX5_Op_BiggerThan>({ V("9"), V("10") }), "0" },
        { "bigger NaN than 1", Op<QX5_Op_BiggerThan>({ V("NaN"), V("1") }), "0" },
        { "equal abc and xyz", Op<QX5_Op_Equal>({ V("abc"), V("xyz") }), "1" },
        { "equal 2 and 2.0", Op<QX5_Op_Equal>({ V("2"), V("2.0") }), "1" },
        { "equal ab and abc", Op<QX5_Op_Equal>({ V("ab"), V("abc") }), "0" },
        { "equal NaN and NaN", Op<QX5_Op_Equal>({ V("NaN"), V("NaN") }), "0" },
        { "not of 1", Op<QX5_Op_Not>({ V("1") }), "0" },
        { "not of false", Op<QX5_Op_Not>({ V("false") }), "1" },
        { "not of abc", Op<QX5_Op_Not>({ V("abc") }), "cba" },
        { "not of 5", Op<QX5_Op_Not>({ V("5") }), "-5" },
        { "not of 1.0", Op<QX5_Op_Not>({ V("1.0") }), "-1" },
        { "not of empty", Op<QX5_Op_Not>({ V("") }), "" },
        { "random of 1 and 1", Op<QX5_Op_Random>({ V("1"), V("1") }), "1" },
        { "random of a and 5", Op<QX5_Op_Random>({ V("a"), V("5") }), "0" },
        // '1E+07' read back as a number: as text it would be repeated 0.5 times, giving "".
        { "1E+07 parses back", Op<QX5_Op_Multiply>({ Op<QX5_Op_Multiply>({ V("5000000"), V("2") }), V("0.5") }), "5000000" },
        { "nested logic", Op<QX5_Op_And>({ Op<QX5_Op_BiggerThan>({ V("3"), V("2") }), Op<QX5_Op_Not>({ V("0") }) }), "1" },
        { "nested text result is text", Op<QX5_Op_Sum>({ Op<QX5_Op_Not>({ V("ab") }), V("1") }), "ba1" },
        { "logic reads the nested text, not a number", Op<QX5_Op_Or>({ Op<QX5_Op_Sum>({ V("tr"), V("ue") }), V("0") }), "1" },
    };
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Evaluate(c.operation), c.expected);
    }
}

// An operation keeps its last result while its inputs read the same; any change of an input's
// text, kind or number must give a fresh result, whichever way the result is read.
TEST(Operations, KeptResultFollowsEveryChangeOfAnInput)
{
    // The inputs are complete values, so a row can change text, number or kind apart from the
    // others.
    struct Step {
        const char* name;
        QX5_InputValues left;
        QX5_InputValues right;
        const char* text;
        float number;
    };
    // The order of the rows matters, because a stale result would come from the row before. "4"
    // held as text joins with 3 to "43" although its characters are those that gave 7. "4"
    // carrying the number 1 then gives 1 + 3 = 4, so comparing the text alone would not notice
    // either change.
    const Step steps[] = {
        { "numbers", QX5_InputValues("2"), QX5_InputValues("3"), "5", 5 },
        { "the same again", QX5_InputValues("2"), QX5_InputValues("3"), "5", 5 },
        { "left changed", QX5_InputValues("4"), QX5_InputValues("3"), "7", 7 },
        { "right became text", QX5_InputValues("4"), QX5_InputValues("x"), "4x", 0 },
        { "back to a number", QX5_InputValues("4"), QX5_InputValues("3"), "7", 7 },
        { "same text, now held as text", QX5_InputValues("4", 4, true), QX5_InputValues("3"), "43", 43 },
        { "same text, another number", QX5_InputValues("4", 1, false), QX5_InputValues("3"), "4", 4 },
        { "NaN", QX5_InputValues("NaN"), QX5_InputValues("1"), "NaN", NAN },
    };
    Harness harness;
    // One block serves all the rows, since a fresh one would have no kept result to go stale.
    GameObject& block = harness.GetWorld().Spawn(BuildOperand(Op<QX5_Op_Sum>({ V(""), V("") })));
    harness.Step();
    // The path must match the layout BuildOperand makes; its last index picks the operand, 0 for
    // the left and 1 for the right.
    auto& left = *block.Child(0).Child(0).Child(0).GetComponent<TypedInput>();
    auto& right = *block.Child(0).Child(0).Child(1).GetComponent<TypedInput>();
    auto& input = *block.GetComponent<I_QX5_BlockSectionHeaderInput>();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        left.SetValues(step.left);
        right.SetValues(step.right);
        EXPECT_EQ(input.StringValue(), step.text);
        // The same change is read as text, as a set of values and as a number, and the three must
        // agree.
        QX5_InputValues values = input.ReadValuesOnce();
        EXPECT_EQ(values.stringValue, step.text);
        // NaN is unequal to itself, so EXPECT_EQ would fail even on the right result.
        if (std::isnan(step.number))
            EXPECT_TRUE(std::isnan(input.FloatValue()));
        else
            EXPECT_EQ(input.FloatValue(), step.number);
    }
}

// A change deep in a tree reaches the top: each level sees its operand read differently.
TEST(Operations, KeptResultsOfANestedTreeFollowAnInnerChange)
{
    Harness harness;
    GameObject& block = harness.GetWorld().Spawn(BuildOperand(
        Op<QX5_Op_Multiply>({ Op<QX5_Op_Sum>({ V("1"), V("2") }), V("2") })));
    harness.Step();
    auto& input = *block.GetComponent<I_QX5_BlockSectionHeaderInput>();
    // The first three steps down reach the sum block inside the multiplication, the next three the
    // sum's left input, which holds "1".
    auto& inner = *block.Child(0).Child(0).Child(0).Child(0).Child(0).Child(0).GetComponent<TypedInput>();
    EXPECT_EQ(input.StringValue(), "6");
    // The sum becomes the text "ab2", which the multiplication repeats twice. No frame is stepped
    // between the change and the read, so the new result must be found on reading.
    inner.SetText("ab");
    EXPECT_EQ(input.StringValue(), "ab2ab2");
    // Back to numbers: (4 + 2) * 2 = 12.
    inner.SetText("4");
    EXPECT_EQ(input.StringValue(), "12");
}

// The loop runs before a seed is set, so its checks must hold for whatever sequence comes.
TEST(Operations, RandomIsFractionalWithinEitherOrderOfBoundsAndFollowsTheSeed)
{
    Harness harness;
    GameObject& forward = harness.GetWorld().Spawn(BuildOperand(Op<QX5_Op_Random>({ V("0"), V("10") })));
    GameObject& reversed = harness.GetWorld().Spawn(BuildOperand(Op<QX5_Op_Random>({ V("10"), V("0") })));
    harness.Step();
    // Asks the instruction itself for a value instead of reading through the header input as the
    // tests above do.
    auto draw = [](GameObject& block) { return block.GetComponent<I_QX5_Instruction>()->Operation(); };
    bool sawFraction = false;
    for (int i = 0; i < 50; ++i)
        for (GameObject* block : { &forward, &reversed }) {
            std::string text = draw(*block);
            // std::stof throws if the text does not start with a number, which also fails the
            // test.
            float value = std::stof(text);
            EXPECT_GE(value, 0.0f) << text;
            EXPECT_LE(value, 10.0f) << text;
            // One value with a fraction among the 100 draws is enough; a draw of whole numbers
            // would leave this false.
            sawFraction = sawFraction || value != std::floor(value);
        }
    EXPECT_TRUE(sawFraction);
    // Both draws come from the same block, so the seed alone decides whether the texts match.
    Random::Seed(7);
    std::string first = draw(forward);
    Random::Seed(7);
    EXPECT_EQ(draw(forward), first);
}

} // namespace
} // namespace qx5::test
