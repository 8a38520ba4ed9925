// Custom blocks as the game meets them: built from the authoring tool's pieces, stored in the
// data folder, in the palette's last category from the next start, saved and loaded in code
// files with their inputs, and run (a class that is not compiled in hands on).
#include "content/authoring_parts.h"
#include "content/block_sprites.h"
#include "content/content_registry.h"
#include "content/custom_block_templates.h"
#include "content/program_builder.h"
#include "content/programming_scene.h"
#include "content/programming_scene_instructions.h"
#include "editor/qx5_spot_outer_area.h"
#include "editor/qx5_ui_selection_block.h"
#include "editor_ui/qx5_inspector.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "model/i_qx5_block.h"
#include "model/i_qx5_block_section.h"
#include "model/i_qx5_block_section_header.h"
#include "model/i_qx5_block_section_header_input.h"
#include "model/qx5_programming_env.h"
#include "model/qx5_text.h"
#include "persistence/qx5_blocks_serializer.h"
#include "runtime/i_qx5_instruction.h"
#include "runtime/qx5_execution_manager.h"
#include "support/harness.h"
#include "ui/dropdown.h"
#include "ui/image.h"
#include "ui/input_field.h"
#include "ui/rect_transform.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace qx5::test {
namespace {

namespace fs = std::filesystem;

constexpr Color kOrange { 1, 0.5f, 0, 1 };

// The instruction interface is not itself a Component, so the dynamic_cast crosses over to the
// Component side to reach TypeName(). A block without an instruction gives a null pointer and
// comes back as "none".
std::string InstructionOf(const GameObject& block)
{
    auto* instruction = dynamic_cast<const Component*>(block.GetComponent<I_QX5_Instruction>());
    return instruction ? instruction->TypeName() : "none";
}

// The item must carry a Dropdown, as the pointer is not checked. The texts come back in the order
// the child sees them.
std::vector<std::string> OptionsOf(const GameObject& item)
{
    std::vector<std::string> options;
    for (const DropdownOption& option : item.GetComponent<Dropdown>()->Options())
        options.push_back(option.text);
    return options;
}

// Just inside an object's top-left corner, screen pixels: where a block is gripped, and where a
// gripped block's corner goes to snap onto a spot there.
Vector2 Grip(const GameObject& object)
{
    // World y grows upwards, so the top edge is YMax(). Six pixels in from both edges keeps the
    // point inside the rectangle instead of on its border.
    Rect r = RectTransform::Of(object)->WorldRect();
    return { r.x + 6, r.YMax() - 6 };
}

// Compares whole messages, not parts of them. The fixture clears the history when it is set up, so
// a count covers one test only.
int TimesLogged(std::string_view text)
{
    int count = 0;
    for (const LogEntry& entry : Log::History())
        count += entry.message == text;
    return count;
}

// Gives each test a data folder of its own and an empty log. A test stores its descriptions first,
// then calls BuildScene, because the palette takes up the stored blocks when the scene is built;
// program may be used only after that.
class CustomBlocks : public ::testing::Test {
protected:
    CustomBlocks()
    {
        // The process id and the test name keep tests that run side by side out of each other's
        // files. Whatever an earlier run left under the same name is removed before the folder is
        // made.
        dataFolder = fs::temp_directory_path() / ("qx5_custom_blocks_" + std::to_string(::getpid()) + "_"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataFolder);
        fs::create_directories(dataFolder);
        DataFolder::Set(dataFolder);
        RegisterContent();
        AddInstructionsSceneParts();
        // This part does nothing: the tests that need a trigger place their own through program.
        AddProgrammingScenePart(ProgrammingScenePhase::Editor, "Starting trigger", [](ProgrammingScene&) { });
        // Comes last, so messages logged by the registration above are not counted by TimesLogged.
        Log::ClearHistory();
    }
    // The body runs before the members are destroyed, so the folder and the built prototypes go
    // while harness still holds its world.
    ~CustomBlocks() override
    {
        DataFolder::Set({});
        fs::remove_all(dataFolder);
        // Prototypes built from this test's files would outlive them.
        Resources::ClearBuilt();
    }

    // A failed ASSERT here marks the test as failed but returns only from this helper; the calling
    // test goes on.
    static void Store(const CustomBlockTemplate& description)
    {
        fs::path file;
        std::string error;
        ASSERT_TRUE(StoreCustomBlockTemplate(description, file, error)) << error;
    }
    void BuildScene()
    {
        scene = BuildProgrammingScene(harness.GetWorld());
        harness.Step();
    }
    // A load finishes over later frames, so this steps until no restore is pending. The limit of
    // 50 frames turns a restore that never ends into a failure instead of a hang, and one more
    // step follows the last restore.
    void Settle()
    {
        for (int i = 0; i < 50 && QX5_BlocksSerializer::PendingRestores() > 0; ++i)
            harness.Step();
        ASSERT_EQ(QX5_BlocksSerializer::PendingRestores(), 0);
        harness.Step();
    }
    // The index counts inputs only, not the labels between them: in "say $text to $dropdown" the
    // text field is 0 and the dropdown is 1. An index out of range, negative ones included, throws
    // from at().
    static std::string Input(GameObject& block, int input)
    {
        auto* header = ProgramBuilder::Header(block).GetComponent<I_QX5_BlockSectionHeader>();
        return header->InputsArray().at(std::size_t(input))->StringValue();
    }

    // A simple block with a text input and a dropdown, whose class is not compiled in.
    const CustomBlockTemplate greet { .instructionName = "Greet", .type = BlockTypeEnum::simple, .color = kOrange,
        .headerLines = { "say $text to $dropdown" }, .inputValues = { " hello ", "Ann, Bob" } };

    fs::path dataFolder;
    Harness harness;
    ProgrammingScene scene;
    // Built over scene while that is still empty, so scene has to be declared before it.
    ProgramBuilder program { scene };
};

TEST_F(CustomBlocks, AThreeLineLoopHasThreeSectionsTheirBodiesAndTheOuterArea)
{
    auto holder = GameObject::Make("Authoring");
    auto& inspector = holder->AddComponent<QX5_Inspector>();
    UseAuthoringParts(inspector);
    inspector.blockType = BlockTypeEnum::loop;
    inspector.blockColor = kOrange;
    // The two line breaks make three lines and so three sections: "$text times", "pick $dropdown"
    // and an empty one.
    inspector.blockHeaderMarkup = "$text times\npick $dropdown\n";
    // Values go to the markers in order across the lines: " 3 " to $text on the first, " up , down
    // " to $dropdown on the second, where the comma parts the options.
    inspector.inputValues = { " 3 ", " up , down " };
    std::unique_ptr<GameObject> block = inspector.BuildBlockTree("Loop3");

    EXPECT_EQ(block->Name(), "Block Cst Loop3");
    EXPECT_EQ(block->GetComponent<I_QX5_Block>()->Type(), BlockTypeEnum::loop);
    ASSERT_EQ(block->ChildCount(), 4);
    // Every section but the last has the spine sprite under it; the last one closes the block with
    // the foot.
    const BlockSprites::SpritePtr* bodies[] = { &BlockSprites::CBlockSpine(), &BlockSprites::CBlockSpine(), &BlockSprites::CBlockFoot() };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("section " + std::to_string(i));
        GameObject& section = block->Child(i);
        EXPECT_NE(section.GetComponent<I_QX5_BlockSection>(), nullptr);
        ASSERT_EQ(section.ChildCount(), 2);
        EXPECT_NE(section.Child(0).GetComponent<I_QX5_BlockSectionHeader>(), nullptr);
        EXPECT_EQ(section.Child(0).GetComponent<Image>()->GetColor(), kOrange);
        EXPECT_EQ(section.Child(1).GetComponent<Image>()->GetSprite(), *bodies[i]);
    }
    EXPECT_NE(block->Child(3).GetComponent<QX5_SpotOuterArea>(), nullptr);

    // Line 0 starts with a marker: an empty label, then the input with its trimmed value.
    GameObject& first = block->Child(0).Child(0);
    ASSERT_EQ(first.ChildCount(), 3);
    EXPECT_EQ(QX5_Text(first.Child(0)).text(), "");
    EXPECT_EQ(first.Child(1).GetComponent<InputField>()->GetText(), "3");
    EXPECT_EQ(QX5_Text(first.Child(2)).text(), "times");
    GameObject& second = block->Child(1).Child(0);
    // This line starts with a word, so "pick" is the label and the dropdown follows as child 1,
    // with no empty label in front.
    ASSERT_EQ(second.ChildCount(), 2);
    EXPECT_EQ(OptionsOf(second.Child(1)), (std::vector<std::string> { "up", "down" }));
    // The empty last line still makes an empty label.
    EXPECT_EQ(block->Child(2).Child(0).ChildCount(), 1);
}

TEST_F(CustomBlocks, StoredBlocksJoinTheLastPaletteCategoryAtStart)
{
    Store(greet);
    // Not a valid description: left out with a warning, the rest of the palette stands.
    fs::create_directories(CustomBlocksFolder());
    std::ofstream(CustomBlocksFolder() / "Block Cst Broken.xml") << "<CustomBlock><instructionName>Broken</instructionName></CustomBlock>";
    BuildScene();

    GameObject* variables = scene.canvas->Find("Palette/Blocks/Viewport/Content/Variables");
    ASSERT_NE(variables, nullptr);
    GameObject& last = variables->Child(variables->ChildCount() - 1);
    EXPECT_EQ(last.Name(), "Block Cst Greet");
    ASSERT_NE(last.GetComponent<QX5_UI_SelectionBlock>(), nullptr);
    EXPECT_EQ(last.GetComponent<QX5_UI_SelectionBlock>()->blockTemplatePath, "Blocks/Custom/Block Cst Greet");
    EXPECT_EQ(variables->Find("Block Cst Broken"), nullptr);
    // Only Greet gets as far as looking for its class, which is not compiled in; the broken
    // description adds no second message.
    EXPECT_EQ(TimesLogged("- Instruction not added"), 1);
}

TEST_F(CustomBlocks, AProgramWithACustomBlockSavesLoadsWithItsInputsAndRunsOnPastIt)
{
    Store(greet);
    BuildScene();
    GameObject& trigger = program.Place("Block Ins WhenPlayClicked");
    GameObject& custom = program.PlaceInBody(trigger, 0, "Custom/Block Cst Greet");
    // "hi there" differs from the template's "hello" and Bob is the second option, so inputs lost
    // on the way through the file would show below.
    program.SetInput(custom, 0, "hi there");
    program.SetInput(custom, 1, "Bob");
    program.SetInput(program.PlaceInBody(trigger, 0, "Block Ins MoveForward"), 0, "4");
    program.Release();
    harness.Step();

    fs::path file = dataFolder / "program.QX5";
    QX5_SaveResult saved = QX5_BlocksSerializer::SaveCode(file, *scene.programmingEnv);
    ASSERT_TRUE(saved.ok) << saved.error;
    // Emptied before loading, so the block found afterwards can only come from the file.
    scene.programmingEnv->ClearBlocks();
    harness.Step();
    ASSERT_TRUE(QX5_BlocksSerializer::LoadCode(file, *scene.programmingEnv));
    Settle();

    GameObject* loaded = scene.programmingEnv->Transform().Find("Block Ins WhenPlayClicked/Section 0/Body/Block Cst Greet");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Input(*loaded, 0), "hi there");
    EXPECT_EQ(Input(*loaded, 1), "Bob");
    EXPECT_EQ(InstructionOf(*loaded), "QX5_Ins_HandOn");

    Vector3 start = scene.spacecraft->Position();
    QX5_ExecutionManager::instance->Play();
    harness.Step(10);
    // MoveForward comes after the custom block in the same body, so the distance of 4, its input,
    // is covered only if the custom block hands control on.
    EXPECT_NEAR(Vector3::Distance(start, scene.spacecraft->Position()), 4, 1e-3);
    // The block was placed once and loaded once, yet the message stands once: it does not come
    // with each copy.
    EXPECT_EQ(TimesLogged("- Instruction not added"), 1);
}

TEST_F(CustomBlocks, AStoredBlockDragsFromThePaletteIntoAStack)
{
    Store(greet);
    Screen::SetSize(kProgrammingCanvasResolution);
    BuildScene();
    GameObject& trigger = program.Place("Block Ins WhenPlayClicked");
    trigger.SetLocalPosition({ 500, -200, 0 });
    harness.Step(2);
    GameObject& palette = *scene.canvas->Find("Palette");
    // The entry lies in the Variables category, which has to be shown before its entry can be
    // gripped.
    harness.Click(Grip(*palette.Find("Categories/Variables")));
    harness.Step(2);
    GameObject* entry = palette.Find("Blocks/Viewport/Content/Variables/Block Cst Greet");
    ASSERT_NE(entry, nullptr);

    // The first move is one pixel, so the block keeps the pointer's offset from its corner.
    Vector2 from = Grip(*entry), to = Grip(ProgramBuilder::Body(trigger));
    harness.MovePointer(from);
    harness.Step();
    harness.Press();
    harness.Step();
    // Nine moves, a frame after each: i = 0 lands one pixel right of from, and i = 8 lands exactly
    // on to, as the one-pixel start cancels out.
    for (int i = 0; i <= 8; ++i) {
        harness.MovePointer(from + Vector2 { 1, 0 } + (to - from - Vector2 { 1, 0 }) * (float(i) / 8));
        harness.Step();
    }
    harness.Release();
    harness.Step(3);
    EXPECT_NE(trigger.Find("Section 0/Body/Block Cst Greet"), nullptr);
}

TEST_F(CustomBlocks, ACompiledInClassIsTheBlocksInstruction)
{
    // QX5_Cst_LookAtAndMove is compiled in from instructions/custom/.
    CustomBlockTemplate description = greet;
    // The class is found by the instruction name behind the QX5_Cst_ prefix. The description is
    // built directly here, without being stored or shown in a palette.
    description.instructionName = "LookAtAndMove";
    EXPECT_EQ(InstructionOf(*BuildCustomBlock(description)), "QX5_Cst_LookAtAndMove");
    EXPECT_EQ(TimesLogged("+ Instruction added"), 1);
}

TEST_F(CustomBlocks, NamesFromCodeFilesReachOnlyTheirOwnFiles)
{
    Store(greet);
    // A valid description outside the folder, where a crafted name would lead.
    fs::copy_file(CustomBlocksFolder() / "Block Cst Greet.xml", CustomBlocksFolder() / ".." / "Block Cst Greet.xml");
    // In order: a name with the right prefix that climbs to the copy made above, one with a
    // separator inside, one without the prefix, and the prefix with nothing after it.
    for (std::string_view name : { "Block Cst /../../Block Cst Greet", "Block Cst Greet/../Greet", "Greet", "Block Cst " })
        EXPECT_FALSE(LoadCustomBlockTemplate(name)) << name;
    EXPECT_TRUE(LoadCustomBlockTemplate("Block Cst Greet"));
    // The listing holds the folder's own file and not the copy one level up.
    EXPECT_EQ(StoredCustomBlockNames(), (std::vector<std::string> { "Block Cst Greet" }));
}

// A prototype without an instruction is looked up as "none". The trace names the template, and the
// EXPECT lets the loop go on to report other mismatches too.
TEST_F(CustomBlocks, EveryGameTemplateNamesAClassOfTheTable)
{
    for (const std::string& path : Resources::Paths("Blocks/")) {
        SCOPED_TRACE(path);
        const GameObject* prototype = Resources::Load(path);
        ASSERT_NE(prototype, nullptr);
        EXPECT_NE(QX5_Inspector::TryGetType(InstructionOf(*prototype)), nullptr);
    }
}

} // namespace
} // namespace qx5::test
