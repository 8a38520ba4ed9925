/*
 * Turns block definitions into object trees and checks their names, component layout and settings,
 * then places such blocks in a programming scene. The tree checks flatten a built block into one
 * string with Shape and compare it with the expected text, so a wrong component, order or nesting
 * shows up in a single comparison. The scene tests share a fixture that registers two templates
 * and builds the scene in the harness's world. There a program is put together by template name,
 * stepped and released before its inputs, parents and layout are read.
 */
#include "content/block_builder.h"

#include "content/program_builder.h"
#include "content/programming_scene.h"
#include "editor/qx5_drag_block.h"
#include "editor/qx5_drag_operation.h"
#include "editor/qx5_drag_trigger.h"
#include "editor/qx5_spot_block_body.h"
#include "editor/qx5_spot_block_input.h"
#include "editor/qx5_spot_outer_area.h"
#include "engine/resources.h"
#include "model/qx5_block.h"
#include "model/qx5_block_section.h"
#include "model/qx5_block_section_body.h"
#include "model/qx5_block_section_header.h"
#include "model/qx5_block_section_header_dropdown.h"
#include "model/qx5_block_section_header_input_field.h"
#include "model/qx5_block_section_header_label.h"
#include "model/qx5_block_section_header_operation.h"
#include "model/qx5_block_section_header_variable_label.h"
#include "model/qx5_block_vertical_layout.h"
#include "model/qx5_programming_env.h"
#include "runtime/qx5_blocks_stack.h"
#include "runtime/qx5_instruction_base.h"
#include "support/harness.h"
#include "ui/image.h"
#include "ui/input_field.h"

#include <gtest/gtest.h>

using namespace qx5;

namespace {

// Instruction classes named as the real ones are, so template names can be checked.
class QX5_Ins_TestStatement : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Ins_TestStatement)
};
// Answers a fixed "4", a value that none of the templates here has as an input default, so reading
// "4" from an input proves that the operation was asked.
class QX5_Op_TestValue : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Op_TestValue)
    std::string Operation() override { return "4"; }
};

// The object tree as "name[Component,...]{children}", components in order. A header item's own
// inside (a widget's caption and placeholder) belongs to the widget, not to the block tree.
std::string Shape(const GameObject& object, const std::vector<std::string>& kinds)
{
    std::string shape = object.Name() + "[";
    bool first = true;
    for (auto& component : object.Components()) {
        std::string name = component->TypeName();
        // Components outside the list are passed over, so the expected strings need not name the
        // drawing and widget components that a block also carries.
        if (std::find(kinds.begin(), kinds.end(), name) == kinds.end())
            continue;
        shape += (first ? "" : ",") + name;
        first = false;
    }
    shape += "]";
    // A leaf and a direct child of a header end here without braces. The header itself is not cut
    // off, because the test looks at the parent: Header[...]{Label[...] InputField[...]}.
    if (object.ChildCount() == 0 || (object.Parent() && object.Parent()->GetComponent<I_QX5_BlockSectionHeader>()))
        return shape;
    shape += "{";
    for (int i = 0; i < object.ChildCount(); ++i)
        shape += (i ? " " : "") + Shape(object.Child(i), kinds);
    return shape + "}";
}

// The component types that Shape reports. A type missing here is left out of the shapes silently,
// so a new component has to be added before a test can notice its presence or absence.
const std::vector<std::string> kModelKinds {
    "QX5_Block", "QX5_BlockVerticalLayout", "QX5_Ins_TestStatement", "QX5_Op_TestValue", "QX5_DragBlock", "QX5_DragTrigger",
    "QX5_DragOperation", "QX5_BlocksStack", "QX5_BlockSectionHeader_Operation", "QX5_BlockSection", "QX5_BlockSectionHeader",
    "QX5_BlockSectionBody", "QX5_SpotBlockBody", "QX5_SpotOuterArea", "QX5_SpotBlockInput", "QX5_BlockSectionHeader_Label",
    "QX5_BlockSectionHeader_InputField", "QX5_BlockSectionHeader_Dropdown", "QX5_BlockSectionHeader_VariableLabel",
};

TEST(BlockTemplateNameTest, DropsThePrefixAndSpacesTheRest)
{
    EXPECT_EQ(BlockTemplateName("QX5_Ins_WhenPlayClicked"), "Block Ins WhenPlayClicked");
    EXPECT_EQ(BlockTemplateName("QX5_Op_Sum"), "Block Op Sum");
    EXPECT_EQ(BlockTemplateName("QX5_Cst_LookAtAndMove"), "Block Cst LookAtAndMove");
    // Without a name of its own, a definition is named after its instruction's class; in the next
    // case an explicit name wins and is used unchanged.
    EXPECT_EQ(BlockTemplateName(BlockDef { .instruction = InstructionFactory<QX5_Ins_TestStatement>() }), "Block Ins TestStatement");
    EXPECT_EQ(BlockTemplateName(BlockDef { .name = "Custom", .instruction = InstructionFactory<QX5_Ins_TestStatement>() }), "Custom");
}

TEST(BlockBuilderTest, BuildsTheBlockTreeOfEachKind)
{
    struct Case {
        const char* name;
        BlockDef def;
        std::string shape;
    };
    // The type decides the block object's last components: a drag kind for each, plus a stack for
    // the trigger and the input role for the operation. The input spots differ on purpose: a
    // number input has one by default and loses it with InputSpot::No, while the dropdown is given
    // one with InputSpot::Yes.
    const Case cases[] = {
        { "if-else: two sections with bodies, items of every kind",
          { .type = BlockTypeEnum::condition,
            .sections = { { .header = { Label("if"), NumberInput("1"), DropdownInput({ "a", "b" }, InputSpot::Yes), VariableLabel("x") }, .body = true },
                          { .header = { Label("else") }, .body = true } },
            .instruction = InstructionFactory<QX5_Ins_TestStatement>() },
          "Block Ins TestStatement[QX5_Block,QX5_BlockVerticalLayout,QX5_Ins_TestStatement,QX5_DragBlock]{"
          "Section 0[QX5_BlockSection]{Header[QX5_BlockSectionHeader]{Label[QX5_BlockSectionHeader_Label] "
          "InputField[QX5_BlockSectionHeader_InputField,QX5_SpotBlockInput] "
          "Dropdown[QX5_BlockSectionHeader_Dropdown,QX5_SpotBlockInput] "
          "VariableLabel[QX5_BlockSectionHeader_VariableLabel]} Body[QX5_BlockSectionBody,QX5_SpotBlockBody]} "
          "Section 1[QX5_BlockSection]{Header[QX5_BlockSectionHeader]{Label[QX5_BlockSectionHeader_Label]} "
          "Body[QX5_BlockSectionBody,QX5_SpotBlockBody]} OuterArea[QX5_SpotOuterArea]}" },
        { "trigger: a stack and the trigger drag",
          { .name = "Trigger", .type = BlockTypeEnum::trigger, .sections = { { .header = { Label("when") }, .body = true } },
            .instruction = InstructionFactory<QX5_Ins_TestStatement>() },
          "Trigger[QX5_Block,QX5_BlockVerticalLayout,QX5_Ins_TestStatement,QX5_DragTrigger,QX5_BlocksStack]{"
          "Section 0[QX5_BlockSection]{Header[QX5_BlockSectionHeader]{Label[QX5_BlockSectionHeader_Label]} "
          "Body[QX5_BlockSectionBody,QX5_SpotBlockBody]} OuterArea[QX5_SpotOuterArea]}" },
        { "operation: the operation input role on the block object",
          { .type = BlockTypeEnum::operation, .sections = { { .header = { NumberInput("0", InputSpot::No) } } },
            .instruction = InstructionFactory<QX5_Op_TestValue>() },
          "Block Op TestValue[QX5_Block,QX5_BlockVerticalLayout,QX5_Op_TestValue,QX5_DragOperation,QX5_BlockSectionHeader_Operation]{"
          "Section 0[QX5_BlockSection]{Header[QX5_BlockSectionHeader]{InputField[QX5_BlockSectionHeader_InputField]}} "
          "OuterArea[QX5_SpotOuterArea]}" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto block = BuildBlock(c.def);
        EXPECT_EQ(Shape(*block, kModelKinds), c.shape);
        EXPECT_EQ(block->GetComponent<QX5_Block>()->Type(), c.def.type);
        // The outer area comes after the sections in every shape above, so it is the last child
        // whatever the number of sections.
        EXPECT_FALSE(block->Child(block->ChildCount() - 1).GetComponent<Image>()->RaycastTarget()) << "the outer area takes no hits";
    }
}

TEST(BlockBuilderTest, SettingsReachTheTemplate)
{
    auto block = BuildBlock({ .color = { 1, 0.5f, 0, 1 },
                              .sections = { { .header = { Label("wait"), NumberInput("1.5") }, .minHeight = 70 } },
                              .instruction = InstructionFactory<QX5_Ins_TestStatement>() });
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(block->GetComponent<QX5_BlockVerticalLayout>()->Color(), (Color { 1, 0.5f, 0, 1 }));
    // The path is block, Section 0, Header. The header's children follow the order of the
    // definition, so child 0 is the label and child 1 the number input.
    GameObject& header = block->Child(0).Child(0);
    EXPECT_EQ(header.GetComponent<QX5_BlockSectionHeader>()->minHeight, 70);
    EXPECT_EQ(header.Child(1).GetComponent<InputField>()->GetText(), "1.5");
    // The exact width depends on the font, so the test sets only a lower bound.
    EXPECT_GT(header.Child(0).GetComponent<RectTransform>()->Size().x, 10) << "a label is as wide as its text";
}

class ProgramInSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetUp runs before each test of the fixture, so within one process the same template
        // names are registered again.
        RegisterBlock({ .name = "Test Loop", .type = BlockTypeEnum::loop,
                        .sections = { { .header = { Label("repeat"), NumberInput("10") }, .body = true } },
                        .instruction = InstructionFactory<QX5_Ins_TestStatement>() });
        // This definition has no name, so the tests place it by the derived one, "Block Op
        // TestValue".
        RegisterBlock({ .type = BlockTypeEnum::operation, .sections = { { .header = { NumberInput("1"), NumberInput("2") } } },
                        .instruction = InstructionFactory<QX5_Op_TestValue>() });
        scene = BuildProgrammingScene(harness.GetWorld());
    }
    // The scene is built in the harness's world, and members are destroyed in reverse order, so
    // the harness has to stay declared before the scene.
    test::Harness harness;
    ProgrammingScene scene;
};

TEST_F(ProgramInSceneTest, TheSceneDrivesAnUnrotatedSpacecraftAtTheOrigin)
{
    ASSERT_NE(scene.programmingEnv, nullptr);
    I_QX5_TargetObject* target = scene.programmingEnv->TargetObject();
    ASSERT_NE(target, nullptr);
    // Compares addresses: the target has to be the spacecraft object itself, not one that merely
    // stands at the same place.
    EXPECT_EQ(&target->Transform(), scene.spacecraft);
    EXPECT_EQ(scene.spacecraft->Name(), "Spacecraft");
    EXPECT_EQ(scene.spacecraft->Position(), Vector3::Zero());
    EXPECT_EQ(scene.spacecraft->Rotation(), Quaternion::Identity());
    EXPECT_TRUE(scene.programmingEnv->Owner().IsChildOf(*scene.canvas));
}

TEST_F(ProgramInSceneTest, PlacedTemplatesSettleIntoAProgram)
{
    ProgramBuilder program(scene);
    GameObject& loop = program.Place("Test Loop");
    GameObject& inner = program.PlaceInBody(loop, 0, "Test Loop");
    GameObject& operation = program.PlaceInInput(inner, 0, "Block Op TestValue");
    // Replaces the template's default of "10", so the 3 read back below can only come from this
    // call.
    program.SetInput(loop, 0, "3");
    // The step comes between placing and releasing, so the new blocks have been through a frame
    // before Release runs.
    harness.Step();
    program.Release();

    auto& loopHeader = *ProgramBuilder::Header(loop).GetComponent<QX5_BlockSectionHeader>();
    ASSERT_EQ(loopHeader.InputsArray().size(), 1u);
    EXPECT_EQ(loopHeader.InputsArray()[0]->FloatValue(), 3);
    auto& innerHeader = *ProgramBuilder::Header(inner).GetComponent<QX5_BlockSectionHeader>();
    // Still one input: the operation took the place of the number input instead of joining it. Its
    // "4" is then read in place of the template's "10".
    ASSERT_EQ(innerHeader.InputsArray().size(), 1u);
    EXPECT_EQ(&innerHeader.InputsArray()[0]->Transform(), &operation) << "the operation holds the input's position";
    EXPECT_EQ(innerHeader.InputsArray()[0]->StringValue(), "4");
    EXPECT_EQ(inner.GetComponent<QX5_Block>()->ParentSection(), loop.Child(0).GetComponent<QX5_BlockSection>());

    // The scene starts with a when-play-clicked trigger; the loop is the second top-level block.
    scene.programmingEnv->UpdateBlocksList();
    // The nested loop is not counted, since it sits in the outer loop's body. The size is asserted
    // first because the next line reads element 1.
    ASSERT_EQ(scene.programmingEnv->BlocksList().size(), 2u);
    EXPECT_EQ(&scene.programmingEnv->BlocksList()[1]->Transform(), &loop);

    // Sizes are read only after further frames have given the layout time to settle. The width has
    // just a lower bound, while the height must be exactly 60.
    harness.Step(3);
    Vector2 headerSize = loopHeader.Size();
    EXPECT_GE(headerSize.x, 150);
    EXPECT_EQ(headerSize.y, 60);
}

TEST(ProgrammingSceneTest, IsRegisteredUnderItsSceneName)
{
    // Nothing is built here; the test checks only that the registry can find the scene by name
    // afterwards.
    RegisterProgrammingScene();
    EXPECT_NE(SceneRegistry::Find("QX5SampleScene"), nullptr);
}

} // namespace
