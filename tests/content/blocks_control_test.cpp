/*
 * Checks the control blocks from template to execution: the shape of each template, the flat
 * instruction list a program is laid out into, and how far the spacecraft has travelled after a
 * known number of frames. Tests build a program with the fixture's placing helpers, call Settle so
 * the stacks are rebuilt, then call Play and step the harness by hand. Results are mostly read
 * from the ship's z, so move distances are picked to make a wrong path give a different sum. Text
 * descriptions of block trees let a whole template be compared in one expectation.
 */
#include "content/blocks_control.h"

#include "content/program_builder.h"
#include "content/programming_scene.h"
#include "editor/qx5_spot_block_body.h"
#include "editor/qx5_spot_block_input.h"
#include "editor/qx5_spot_outer_area.h"
#include "engine/resources.h"
#include "model/qx5_block.h"
#include "model/qx5_block_section.h"
#include "model/qx5_block_section_body.h"
#include "model/qx5_block_section_header.h"
#include "model/qx5_block_section_header_input_field.h"
#include "model/qx5_block_section_header_label.h"
#include "model/qx5_programming_env.h"
#include "runtime/qx5_blocks_stack.h"
#include "runtime/qx5_execution_manager.h"
#include "runtime/qx5_ins_when_play_clicked.h"
#include "runtime/qx5_instruction_base.h"
#include "support/harness.h"
#include "ui/input_field.h"
#include "ui/text_widget.h"

#include <gtest/gtest.h>

using namespace qx5;

namespace {

// Seconds per frame: 0.05f is exactly half of 0.1f, so a wait of 0.1 counts down to 0 without
// rounding and lasts ceil(0.1 / 0.05) + 1 = 3 turns.
constexpr float kFrameSeconds = 0.05f;

// The block tree as text: sections split by " | ", header items in child order ('label',
// [field] with * when it takes operations), "+body" when the section holds blocks.
std::string Join(const std::vector<std::string>& parts, const char* separator)
{
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i ? separator : "") + parts[i];
    return text;
}

// An item of neither known kind becomes "?" plus its name, so an unexpected child shows up as a
// mismatch instead of vanishing from the text. A label must carry a Text and an input field an
// InputField, as both are dereferenced unchecked.
std::string DescribeItem(const GameObject& item)
{
    if (item.GetComponent<QX5_BlockSectionHeader_Label>())
        return "'" + item.GetComponent<Text>()->GetText() + "'";
    if (item.GetComponent<QX5_BlockSectionHeader_InputField>())
        return "[" + item.GetComponent<InputField>()->GetText() + "]" + (item.GetComponent<QX5_SpotBlockInput>() ? "*" : "");
    return "?" + item.Name();
}

// Walks only the block's direct children, so blocks nested in a body are not described. An if-else
// has two sections and an outer area, giving "'if' []* +body | 'else' +body | outer".
std::string Describe(const GameObject& block)
{
    std::vector<std::string> parts;
    for (int i = 0; i < block.ChildCount(); ++i) {
        const GameObject& child = block.Child(i);
        if (!child.GetComponent<QX5_BlockSection>()) {
            parts.push_back(child.GetComponent<QX5_SpotOuterArea>() ? "outer" : "?" + child.Name());
            continue;
        }
        // Child 0 of a section is taken to be its header and child 1, where there is one, its
        // body.
        const GameObject& header = child.Child(0);
        std::vector<std::string> items;
        for (int j = 0; j < header.ChildCount(); ++j)
            items.push_back(DescribeItem(header.Child(j)));
        // Both components are required, so a body that lacks its drop spot is not reported as
        // "+body". The count is tested first because a section may hold a header alone, as in the
        // wait template.
        if (child.ChildCount() > 1 && child.Child(1).GetComponent<QX5_BlockSectionBody>() && child.Child(1).GetComponent<QX5_SpotBlockBody>())
            items.push_back("+body");
        parts.push_back(Join(items, " "));
    }
    return Join(parts, " | ");
}

// Googletest builds a new fixture for each test, so every test starts from its own scene and an
// empty program.
class ControlBlocksTest : public ::testing::Test {
protected:
    // The when-play-clicked block the scene starts with.
    GameObject& Trigger()
    {
        // Looked up on each call and not cached; the first child that has a stack wins.
        for (auto& child : scene.programmingEnv->Transform().Children())
            if (child->GetComponent<QX5_BlocksStack>())
                return *child;
        throw MissingReference("the scene has no starting trigger");
    }
    QX5_BlocksStack& Stack() { return *Trigger().GetComponent<QX5_BlocksStack>(); }

    // Places a block and optionally sets its first input. The returned reference lets callers nest
    // further blocks in it.
    GameObject& Place(GameObject& parent, int section, const char* templateName, const std::string& input = {})
    {
        GameObject& block = program.PlaceInBody(parent, section, templateName);
        // Empty input leaves the template's own text alone. It also keeps SetInput away from
        // blocks such as forever and break, which have no input 0.
        if (!input.empty())
            program.SetInput(block, 0, input);
        return block;
    }
    GameObject& Move(GameObject& parent, int section, const std::string& units)
    {
        return Place(parent, section, "Block Ins MoveForward", units);
    }

    // What a drop leaves: a frame for first-frame steps, the release, and the stacks' rebuild.
    void Settle()
    {
        // Call this after the last change to the blocks or their inputs and before Play, so that
        // Play finds stacks rebuilt from the finished program.
        harness.Step();
        program.Release();
        harness.Step();
    }
    void Play() { QX5_ExecutionManager::instance->Play(); }
    // The ship moves along z while it faces forward, so in these tests z is the sum of the moves
    // that ran.
    float Z() const { return scene.spacecraft->Position().z; }

    // Declaration order matters: the scene is built from the harness's world and the program
    // builder from the scene, and members are initialised in this order.
    test::Harness harness { kFrameSeconds };
    ProgrammingScene scene { BuildProgrammingScene(harness.GetWorld()) };
    ProgramBuilder program { scene };
};

TEST_F(ControlBlocksTest, TemplatesHaveTheirKindInputsAndBodies)
{
    struct Case {
        const char* name;
        BlockTypeEnum kind;
        std::string instruction;
        std::string tree;
        std::size_t inputs;
    };
    // The order of the rows is checked too: their names are collected and compared with what
    // RegisterControlBlocks returns.
    const Case cases[] = {
        { "Block Ins WhenPlayClicked", BlockTypeEnum::trigger, "QX5_Ins_WhenPlayClicked", "'when Play clicked' +body | outer", 0 },
        { "Block Ins If", BlockTypeEnum::condition, "QX5_Ins_If", "'if' []* +body | outer", 1 },
        { "Block Ins IfElse", BlockTypeEnum::condition, "QX5_Ins_IfElse", "'if' []* +body | 'else' +body | outer", 1 },
        { "Block Ins Repeat", BlockTypeEnum::loop, "QX5_Ins_Repeat", "'repeat' [10]* 'times' +body | outer", 1 },
        { "Block Ins RepeatUntil", BlockTypeEnum::loop, "QX5_Ins_RepeatUntil", "'repeat until' []* +body | outer", 1 },
        { "Block Ins RepeatForever", BlockTypeEnum::loop, "QX5_Ins_RepeatForever", "'forever' +body | outer", 0 },
        { "Block Ins Wait", BlockTypeEnum::simple, "QX5_Ins_Wait", "'wait' [1]* 'seconds' | outer", 1 },
        { "Block Ins BreakLoop", BlockTypeEnum::simple, "QX5_Ins_BreakLoop", "'break' | outer", 0 },
    };
    std::vector<std::string> expectedNames;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectedNames.push_back(c.name);
        const GameObject* prototype = Resources::Load(std::string("Blocks/") + c.name);
        ASSERT_NE(prototype, nullptr);
        EXPECT_EQ(prototype->Name(), c.name) << "code files store the template's object name";
        GameObject& block = program.Place(c.name);
        EXPECT_EQ(block.GetComponent<QX5_Block>()->Type(), c.kind);
        auto* instruction = block.GetComponent<QX5_InstructionBase>();
        ASSERT_NE(instruction, nullptr);
        EXPECT_EQ(instruction->TypeName(), c.instruction);
        // Compares two booleans, so it fails both for a trigger without a stack and for any other
        // kind that has one.
        EXPECT_EQ(block.GetComponent<QX5_BlocksStack>() != nullptr, c.kind == BlockTypeEnum::trigger);
        EXPECT_EQ(Describe(block), c.tree);
        EXPECT_EQ(instruction->Section0Inputs().size(), c.inputs) << "the instruction reads section 0's inputs";
    }
    EXPECT_EQ(RegisterControlBlocks(), expectedNames) << "palette order";
}

TEST_F(ControlBlocksTest, SceneStartsWithOneRegisteredPlayTrigger)
{
    harness.Step();
    GameObject* managerObject = harness.GetWorld().Find("ExecutionManager");
    ASSERT_NE(managerObject, nullptr);
    EXPECT_EQ(managerObject->GetComponent<QX5_ExecutionManager>(), QX5_ExecutionManager::instance.Get());
    // The search by type would also count a second manager under another object name, which the
    // lookup by name could miss.
    EXPECT_EQ(harness.GetWorld().FindObjectsOfType<QX5_ExecutionManager>().size(), 1u);

    scene.programmingEnv->UpdateBlocksList();
    ASSERT_EQ(scene.programmingEnv->BlocksList().size(), 1u);
    EXPECT_TRUE(scene.programmingEnv->BlocksList()[0]->Transform().GetComponent<QX5_Ins_WhenPlayClicked>());
    auto stacks = QX5_ExecutionManager::instance->BlocksStacksArray();
    ASSERT_EQ(stacks.size(), 1u);
    EXPECT_EQ(stacks[0].Get(), &Stack());
    EXPECT_EQ(Stack().TargetObject(), scene.programmingEnv->TargetObject());
}

TEST_F(ControlBlocksTest, FirstProgramMovesTheSpacecraft)
{
    Move(Trigger(), 0, "5");
    Settle();
    Play();
    harness.Step(3);
    EXPECT_EQ(scene.spacecraft->Position(), (Vector3 { 0, 0, 5 }));
}

// T { A; R { B; C }; D } lays out as T A R B C R D with R's closing entry at 5.
TEST_F(ControlBlocksTest, NestedRepeatLaysOutItsClosingEntryAndRuns)
{
    GameObject& a = Move(Trigger(), 0, "1");
    GameObject& repeat = Place(Trigger(), 0, "Block Ins Repeat", "3");
    GameObject& b = Move(repeat, 0, "2");
    GameObject& c = Move(repeat, 0, "3");
    GameObject& d = Move(Trigger(), 0, "4");
    Settle();

    // The repeat appears twice, at 2 and 5, because its closing entry refers to the same block,
    // and so both rows expect the same locations.
    const GameObject* expectedBlocks[] = { &Trigger(), &a, &repeat, &b, &c, &repeat, &d };
    // The last location of each row is where control goes after the block: C at 4 leads to 5, the
    // repeat's closing entry, and D at 6 leads to 7, one past the end. For the repeat, 3 is the
    // start of its body and 6 the block after it.
    const std::vector<int> expectedLocations[] = { { 1, 0 }, { 2 }, { 3, 6 }, { 4 }, { 5 }, { 3, 6 }, { 7 } };
    const int expectedNext[] = { 0, 2, 6, 4, 5, 6, 7 };
    auto array = Stack().InstructionsArray();
    // Must stop the test on failure, since the loop indexes the seven-element tables by the
    // array's size.
    ASSERT_EQ(array.size(), 7u);
    for (std::size_t i = 0; i < array.size(); ++i) {
        SCOPED_TRACE("index " + std::to_string(i));
        I_QX5_InstructionBase* base = array[i]->InstructionBase();
        EXPECT_EQ(&base->Block()->Transform(), expectedBlocks[i]);
        EXPECT_EQ(std::vector<int>(base->LocationsArray().begin(), base->LocationsArray().end()), expectedLocations[i]);
        EXPECT_EQ(dynamic_cast<QX5_InstructionBase&>(*base).LastLocation(), expectedNext[i]);
    }

    Play();
    harness.Step(3);
    // The sum is 1 + 15 + 4 = 20. One pass fewer would give 15, and the template's default count
    // of 10 would give 55.
    EXPECT_EQ(Z(), 1 + 3 * (2 + 3) + 4) << "the typed count of 3 reached the repeat";
}

TEST_F(ControlBlocksTest, RepeatOfWaitsTakesThreeTurnsPerWait)
{
    GameObject& repeat = Place(Trigger(), 0, "Block Ins Repeat", "3");
    Place(repeat, 0, "Block Ins Wait", "0.1");
    Move(Trigger(), 0, "1");
    Settle();

    Play();
    // Turn 1 enters the loop and stops on the wait; each wait then takes 3 turns.
    harness.Step(1 + 3 * 3 - 1);
    // Nine turns have run. The waits end in turns 4, 7 and 10, so the third is one turn short.
    EXPECT_EQ(Z(), 0) << "the last wait is still counting";
    EXPECT_TRUE(Stack().IsActive());
    harness.Step();
    EXPECT_EQ(Z(), 1) << "what follows the loop runs in the turn the last wait ends";
    harness.Step();
    EXPECT_FALSE(Stack().IsActive()) << "switched off at the turn after its end";
}

TEST_F(ControlBlocksTest, IfElseChoosesItsBodyByTheTypedCondition)
{
    struct Case {
        const char* name;
        const char* condition;
        float z;
    };
    const Case cases[] = {
        { "'True' counts as true for if-else", "True", 1 },
        { "'1' is true", "1", 1 },
        { "anything else runs the else body", "no", 10 },
    };
    GameObject& ifElse = Place(Trigger(), 0, "Block Ins IfElse");
    // Distances 1 and 10 tell the outcomes apart: running both bodies would give 11 and running
    // neither 0.
    Move(ifElse, 0, "1");
    Move(ifElse, 1, "10");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same program runs for each case and moves add up; without the reset the second case
        // would end at 2 instead of 1.
        scene.spacecraft->SetLocalPosition(Vector3::Zero());
        program.SetInput(ifElse, 0, c.condition);
        Settle();
        Play();
        harness.Step(3);
        EXPECT_EQ(Z(), c.z);
    }
}

// The break sits inside an if: it leaves the loop only when the loop template is of kind loop
// and the if template is not; a wrong kind on either lets the loop run on.
TEST_F(ControlBlocksTest, BreakInsideAnIfLeavesEachKindOfLoop)
{
    struct Case {
        const char* name;
        const char* input;
    };
    const Case cases[] = {
        { "Block Ins Repeat", "10" },
        { "Block Ins RepeatUntil", "" },
        { "Block Ins RepeatForever", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& loop = Place(Trigger(), 0, c.name, c.input);
        Move(loop, 0, "1");
        GameObject& branch = Place(loop, 0, "Block Ins If", "true");
        Place(branch, 0, "Block Ins BreakLoop");
        Move(Trigger(), 0, "5");
        Settle();
        // The previous loop kind left the ship at 6, so it goes back to the origin before Play.
        scene.spacecraft->SetLocalPosition(Vector3::Zero());
        Play();
        harness.Step(3);
        // If the break failed to leave the repeat, its ten passes would give 10 + 5 = 15.
        EXPECT_EQ(Z(), 1 + 5) << "one pass, then the block after the loop";
        QX5_ExecutionManager::instance->Stop();
        // Empties the trigger for the next loop kind.
        std::vector<GameObject*> blocks;
        // Pointers are gathered first so that the destroying loop does not walk the child list it
        // is changing.
        for (auto& child : ProgramBuilder::Body(Trigger()).Children())
            blocks.push_back(child.get());
        for (GameObject* block : blocks)
            Destroy(*block);
        // Lets a frame pass between the removal and the next kind's Place.
        harness.Step();
    }
}

TEST_F(ControlBlocksTest, PlayWhileRunningDoesNotRestartTheStack)
{
    Move(Trigger(), 0, "1");
    Place(Trigger(), 0, "Block Ins Wait", "0.1");
    Move(Trigger(), 0, "1");
    Settle();

    Play();
    harness.Step(2);
    EXPECT_EQ(Z(), 1) << "the wait has counted one turn";
    Play();
    // This is turn 3. A restarted stack would repeat the first move and already show 2.
    harness.Step();
    EXPECT_EQ(Z(), 1) << "a restart would have run the first move again";
    // The wait, reached in turn 1, ends three turns later in turn 4, and the second move runs in
    // that same turn.
    harness.Step();
    EXPECT_EQ(Z(), 2) << "the wait kept its count: a reset would still hold it";
}

} // namespace
