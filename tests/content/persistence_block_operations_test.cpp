// The block menu's duplicate and delete, and the palette's picture of a block.
#include "persistence_fixture.h"

#include "model/i_qx5_block_layout.h"
#include "model/i_qx5_block_section.h"
#include "model/i_qx5_block_section_header.h"
#include "model/i_qx5_block_section_header_input.h"
#include "model/i_qx5_block_section_header_item.h"
#include "model/i_qx5_drag.h"
#include "model/i_qx5_spot.h"
#include "model/qx5_block_operations.h"
#include "runtime/i_qx5_blocks_stack.h"
#include "runtime/i_qx5_instruction.h"
#include "runtime/qx5_execution_manager.h"

namespace qx5::test {
namespace {

using PersistenceBlockOperations = PersistenceScene;

// Counts matches instead of stopping at the first, so a stack registered twice shows up as 2. The
// object must carry a blocks stack, because a null one would be compared with the entries as well.
int Registrations(GameObject& trigger)
{
    auto* stack = trigger.GetComponent<I_QX5_BlocksStack>();
    int count = 0;
    for (auto& registered : QX5_ExecutionManager::instance->BlocksStacksArray())
        count += registered.Get() == stack ? 1 : 0;
    return count;
}

TEST_F(PersistenceBlockOperations, DuplicateOfANestedBlockIsALooseCopyOffsetByTen)
{
    GameObject& trigger = program.Place("Block Ins WhenPlayClicked");
    GameObject& move = program.PlaceInBody(trigger, 0, "Block Ins MoveForward");
    GameObject& sum = program.PlaceInInput(move, 0, "Block Op Sum");
    // The 4 marks the innermost value, so the checks on the copy can tell that the contents of the
    // nested operation came along.
    program.SetInput(sum, 0, "4");
    harness.Step();
    program.Release();
    harness.Step();

    I_QX5_Block* copy = QX5_BlockOperations::DuplicateBlock(*move.GetComponent<I_QX5_Block>());
    ASSERT_NE(copy, nullptr);
    // The copy is returned before its contents are complete; its inputs may be read only once the
    // pending restores have run out.
    Settle();
    GameObject& object = copy->Transform();
    EXPECT_EQ(object.Parent(), &Env().Owner()) << "the copy is top level";
    // The original sits in the trigger's body and the copy directly under the environment, yet the
    // copy lands 10 further on both axes: from (120, 80) to (130, 90).
    Vector3 offset = object.Position() - move.Position();
    EXPECT_NEAR(offset.x, 10, 1e-3);
    EXPECT_NEAR(offset.y, 10, 1e-3);
    auto* header = ProgramBuilder::Header(object).GetComponent<I_QX5_BlockSectionHeader>();
    // An input holding an operation yields that operation's own object here, which is why its
    // header can be read in turn for the 4.
    GameObject& input = header->InputsArray().at(0)->Transform();
    EXPECT_EQ(input.Name(), "Block Op Sum") << "the operation sits in the copy's input";
    EXPECT_EQ(ProgramBuilder::Header(input).GetComponent<I_QX5_BlockSectionHeader>()->InputsArray().at(0)->StringValue(), "4");
}

// Duplicating doubles a stack: past the program size limit the copy is refused, as a load is.
TEST_F(PersistenceBlockOperations, DuplicateStaysWithinTheProgramSizeLimit)
{
    GameObject& trigger = program.Place("Block Ins WhenPlayClicked");
    program.PlaceInBody(trigger, 0, "Block Ins MoveForward");
    harness.Step();
    program.Release();
    harness.Step();
    // The trigger and its nested move make two blocks and a copy adds two more, so 2 + 2 = 4 is
    // refused at a limit of 3 and accepted at exactly 4. The limit is static and outlives the
    // test, so it is put back below; the checks in between use EXPECT because an ASSERT would
    // return before that.
    QX5_BlocksSerializer::SetMaxProgramBlocks(3);
    auto* block = trigger.GetComponent<I_QX5_Block>();
    EXPECT_EQ(QX5_BlockOperations::DuplicateBlock(*block), nullptr) << "four blocks would be past three";
    QX5_BlocksSerializer::SetMaxProgramBlocks(4);
    EXPECT_NE(QX5_BlockOperations::DuplicateBlock(*block), nullptr);
    QX5_BlocksSerializer::SetMaxProgramBlocks(QX5_BlocksSerializer::kDefaultMaxProgramBlocks);
    Settle();
    EXPECT_EQ(Env().Owner().GetComponentsInChildren<I_QX5_Block>().size(), 4u);
}

TEST_F(PersistenceBlockOperations, TriggersRegisterOnceAndLeaveBeforeDestruction)
{
    GameObject& trigger = program.Place("Block Ins WhenPlayClicked");
    harness.Step();
    I_QX5_Block* copy = QX5_BlockOperations::DuplicateBlock(*trigger.GetComponent<I_QX5_Block>());
    ASSERT_NE(copy, nullptr);
    Settle();
    EXPECT_EQ(Registrations(copy->Transform()), 1);

    QX5_BlockOperations::RemoveBlock(*copy);
    // The copy may still be read here because its destruction waits for the end of the frame;
    // after the next step the pointer must not be used.
    EXPECT_EQ(Registrations(copy->Transform()), 0) << "unregistered at once, destroyed at the frame's end";
    harness.Step();
    EXPECT_EQ(TopLevel().size(), 1u);
}

TEST_F(PersistenceBlockOperations, PictureKeepsObjectsAndDropsEveryEngineRole)
{
    // A fresh copy of a template, as the palette strips it.
    GameObject& copy = program.Place("Block Ins Repeat");
    harness.Step();
    // This is the number of components in the whole tree, hidden objects included, not the number
    // of objects.
    int objects = int(copy.GetComponentsInChildren<Component>(IncludeInactive::Yes).size());
    QX5_BlockOperations::RemoveEngineComponents(copy);
    // Items, sections and spots are searched for through all children, while the roles below them
    // are looked for on the block's own object.
    EXPECT_TRUE(copy.GetComponentsInChildren<I_QX5_BlockSectionHeaderItem>().empty());
    EXPECT_TRUE(copy.GetComponentsInChildren<I_QX5_BlockSection>().empty());
    EXPECT_TRUE(copy.GetComponentsInChildren<I_QX5_Spot>().empty());
    EXPECT_EQ(copy.GetComponent<I_QX5_Block>(), nullptr);
    EXPECT_EQ(copy.GetComponent<I_QX5_Instruction>(), nullptr);
    EXPECT_EQ(copy.GetComponent<I_QX5_BlockLayout>(), nullptr);
    EXPECT_EQ(copy.GetComponent<I_QX5_Drag>(), nullptr);
    EXPECT_EQ(copy.GetComponent<I_QX5_BlocksStack>(), nullptr);
    EXPECT_GT(copy.ChildCount(), 0) << "the picture keeps its objects";
    EXPECT_LT(int(copy.GetComponentsInChildren<Component>(IncludeInactive::Yes).size()), objects);
    // Runs two frames over the stripped block, so that a remaining component still relying on a
    // removed one would show up here.
    harness.Step(2);
}

} // namespace
} // namespace qx5::test
