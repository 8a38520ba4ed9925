/*
 * Checks the search for the nearest enclosing block of a given type, starting from a block's
 * instruction. The search climbs from a block to the one whose section body holds it, until the
 * type matches or the top level is reached, where the answer is null. The tests nest blocks
 * through bodies and headers to show which paths are followed.
 */
#include "model/qx5_block_utils.h"

#include "block_fixture.h"
#include "engine/failure.h"

#include <gtest/gtest.h>

using namespace qx5;
using namespace model_test;

namespace {

class QX5BlockUtilsTest : public ::testing::Test, public BlockWorld {
protected:
    static I_QX5_Instruction* InstructionOf(GameObject& block) { return block.GetComponent<FakeInstruction>(); }
    GameObject& Trigger() { return Place({ .name = "trigger", .type = BlockTypeEnum::trigger, .sections = { { .body = true } } }); }
};

TEST_F(QX5BlockUtilsTest, FindsTheNearestEnclosingBlockOfAKindThroughBodies)
{
    // The nesting is trigger, outer loop, inner loop, condition, then the break in the condition's
    // second body. From that break the nearest loop is the inner one, and the trigger is found by
    // climbing past both loops.
    GameObject& trigger = Trigger();
    GameObject& outerLoop = Place({ .name = "outer", .type = BlockTypeEnum::loop, .sections = { { .body = true } } }, &BodyOf(trigger));
    GameObject& innerLoop = Place({ .name = "inner", .type = BlockTypeEnum::loop, .sections = { { .body = true } } }, &BodyOf(outerLoop));
    GameObject& ifElse = Place({ .name = "if", .type = BlockTypeEnum::condition, .sections = { { .body = true }, { .body = true } } }, &BodyOf(innerLoop));
    GameObject& breakInElse = Place({ .name = "break" }, &BodyOf(ifElse, 1));
    GameObject& breakUnderTrigger = Place({ .name = "break2" }, &BodyOf(trigger));

    EXPECT_EQ(QX5_BlockUtils::GetParentInstructionOfType(InstructionOf(breakInElse), BlockTypeEnum::loop), InstructionOf(innerLoop));
    EXPECT_EQ(QX5_BlockUtils::GetParentInstructionOfType(InstructionOf(breakInElse), BlockTypeEnum::trigger), InstructionOf(trigger));
    EXPECT_EQ(QX5_BlockUtils::GetParentInstructionOfType(InstructionOf(breakUnderTrigger), BlockTypeEnum::loop), nullptr);
    EXPECT_EQ(QX5_BlockUtils::GetParentInstructionOfType(InstructionOf(trigger), BlockTypeEnum::loop), nullptr) << "top level";
}

TEST_F(QX5BlockUtilsTest, AnOperationInAHeaderIsNeverLookedThrough)
{
    GameObject& loop = Place({ .type = BlockTypeEnum::loop, .sections = { { .body = true } } });
    GameObject& statement = Place({ .sections = { { .inputs = { { "x" } } } } }, &BodyOf(loop));
    // The operation sits in the header of a statement that is itself inside the loop's body. The
    // search does not climb out through a header, so the loop is not found.
    GameObject& operation = Place({ .type = BlockTypeEnum::operation }, &HeaderOf(statement));
    EXPECT_EQ(QX5_BlockUtils::GetParentInstructionOfType(InstructionOf(operation), BlockTypeEnum::loop), nullptr);
}

TEST_F(QX5BlockUtilsTest, ABlockWithoutParentIsAMissingReference)
{
    // This block is in no hierarchy at all. A top-level block has the environment as its parent
    // and gives null, whereas a missing parent is a failure.
    auto detached = MakeBlock({});
    EXPECT_THROW((void)QX5_BlockUtils::GetParentInstructionOfType(InstructionOf(*detached), BlockTypeEnum::loop), MissingReference);
}

} // namespace
