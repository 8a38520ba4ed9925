// Saving live programs and loading them back in the programming scene: what the file holds,
// what the restore routines rebuild level by level, and what a loaded program does on Play.
#include "persistence_fixture.h"

#include "instructions/qx5_variables_manager.h"
#include "model/i_qx5_block.h"
#include "model/i_qx5_block_section_header.h"
#include "model/i_qx5_block_section_header_input.h"
#include "model/qx5_text.h"
#include "persistence/qx5_code_file.h"
#include "runtime/i_qx5_blocks_stack.h"
#include "runtime/qx5_execution_manager.h"
#include "ui/dropdown.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <sys/stat.h>

namespace qx5::test {
namespace {

// Reads whatever fills the input through its header, so a typed text, a dropdown choice and a
// nested operation come back the same way; for an operation that is its computed result. Inputs
// count from 0, and at() throws on an index past the last one, so a lost input fails the test
// instead of reading beyond the array.
std::string InputValue(GameObject& block, int input, int section = 0)
{
    auto* header = ProgramBuilder::Header(block, section).GetComponent<I_QX5_BlockSectionHeader>();
    return header->InputsArray().at(size_t(input))->StringValue();
}

// The block in input `input` of section 0, or none.
GameObject* OperationIn(GameObject& block, int input)
{
    auto* header = ProgramBuilder::Header(block).GetComponent<I_QX5_BlockSectionHeader>();
    // An operation takes the place of the field it was dropped on, so the object at this slot is
    // then the operation block itself. Having an I_QX5_Block is what tells it from a plain field.
    GameObject& object = header->InputsArray().at(size_t(input))->Transform();
    return object.GetComponent<I_QX5_Block>() ? &object : nullptr;
}

// Looks at direct children only, in child order: blocks nested in a body block are not listed, and
// children that are no blocks are skipped. The pointers do not own the blocks and must not be used
// after those are destroyed.
std::vector<GameObject*> BodyBlocks(GameObject& block, int section = 0)
{
    std::vector<GameObject*> blocks;
    for (auto& child : ProgramBuilder::Body(block, section).Children())
        if (child->GetComponent<I_QX5_Block>())
            blocks.push_back(child.get());
    return blocks;
}

// Compares stack components by address, so another copy of the same trigger does not count as this
// one.
bool IsRegistered(GameObject& trigger)
{
    auto* stack = trigger.GetComponent<I_QX5_BlocksStack>();
    for (auto& registered : QX5_ExecutionManager::instance->BlocksStacksArray())
        if (registered.Get() == stack)
            return true;
    return false;
}

using PersistenceSerializer = PersistenceScene;

// An empty file is a successful load of nothing, unlike a missing file, which FailuresOfLoading
// expects to be refused.
TEST_F(PersistenceSerializer, EmptyEnvironmentSavesAnEmptyFileAndLoadsNothing)
{
    EXPECT_EQ(Save(), "");
    QX5_LoadResult loaded = QX5_BlocksSerializer::LoadCode(dataFolder / "program.QX5", Env());
    EXPECT_TRUE(loaded) << loaded.error;
    // Restoring goes on over later frames, so the check waits for it; a block that turned up late
    // would otherwise be missed.
    Settle();
    EXPECT_TRUE(TopLevel().empty());
}

TEST_F(PersistenceSerializer, TriggerWithMoveBlockRoundTripsAndRuns)
{
    GameObject& trigger = program.Place("Block Ins WhenPlayClicked");
    GameObject& move = program.PlaceInBody(trigger, 0, "Block Ins MoveForward");
    program.SetInput(move, 0, "5");
    harness.Step();
    program.Release();
    harness.Step();

    std::string text = Save();
    QX5_CodeFileContent content = QX5_CodeFile::Read(text);
    ASSERT_TRUE(content.ok()) << content.error;
    ASSERT_EQ(content.blocks.size(), 1u);
    const QX5_SerializableBlock& savedTrigger = content.blocks[0];
    EXPECT_EQ(savedTrigger.blockName, "Block Ins WhenPlayClicked");
    ASSERT_FALSE(savedTrigger.sections.empty());
    EXPECT_TRUE(savedTrigger.sections[0].inputs.empty());
    ASSERT_EQ(savedTrigger.sections[0].childBlocks.size(), 1u);
    const QX5_SerializableBlock& savedMove = savedTrigger.sections[0].childBlocks[0];
    EXPECT_EQ(savedMove.blockName, "Block Ins MoveForward");
    ASSERT_EQ(savedMove.sections[0].inputs.size(), 1u);
    EXPECT_FALSE(savedMove.sections[0].inputs[0].isOperation);
    EXPECT_EQ(savedMove.sections[0].inputs[0].value, "5");
    // The trigger's section has no inputs, yet its list is still written, as a self-closing
    // element. The match includes indentation and line end, so it fixes the layout of the file as
    // well as its content.
    EXPECT_NE(text.find("      <inputs />\n"), std::string::npos) << text;

    // The originals go before the load, so the single block counted below can only have come from
    // the file.
    Env().ClearBlocks();
    harness.Step();
    ASSERT_TRUE(QX5_BlocksSerializer::LoadCode(dataFolder / "program.QX5", Env()));
    Settle();
    std::vector<GameObject*> blocks = TopLevel();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_TRUE(IsRegistered(*blocks[0]));
    std::vector<GameObject*> body = BodyBlocks(*blocks[0]);
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(InputValue(*body[0], 0), "5");

    // Taken after the load and just before Play, so only the program's own movement is measured.
    // Ten frames leave room for a wrong second run to show: one run moves 5, two would move 10.
    Vector3 start = scene.spacecraft->Position();
    QX5_ExecutionManager::instance->Play();
    harness.Step(10);
    EXPECT_NEAR(Vector3::Distance(start, scene.spacecraft->Position()), 5, 1e-3);
}

TEST_F(PersistenceSerializer, NestedOperationsAndNewVariablesSettleLevelByLevel)
{
    GameObject& move = program.Place("Block Ins MoveForward");
    GameObject& sum = program.PlaceInInput(move, 0, "Block Op Sum");
    program.SetInput(sum, 0, "2");
    GameObject& variable = program.PlaceInInput(sum, 1, "Block Op Variable");
    // The name is written straight into the label, three levels of first children down, without
    // telling the variables manager about it.
    QX5_Text::GetQX5Text(variable.Child(0).Child(0).Child(0))->SetText("speed");
    harness.Step();
    program.Release();
    harness.Step();
    std::string text = Save();
    EXPECT_NE(text.find("<isVariable>true</isVariable>"), std::string::npos);
    EXPECT_NE(text.find("<varName>speed</varName>"), std::string::npos);

    Env().ClearBlocks();
    harness.Step();
    // The store must not know the name at this point, or the check after Settle would pass without
    // the load having created it.
    ASSERT_FALSE(QX5_VariablesManager::instance->ContainsVariable("speed"));
    ASSERT_TRUE(QX5_BlocksSerializer::LoadCode(dataFolder / "program.QX5", Env()));
    // One frame end per level: move, then sum, then the variable.
    EXPECT_GT(QX5_BlocksSerializer::PendingRestores(), 0);
    Settle();
    EXPECT_TRUE(QX5_VariablesManager::instance->ContainsVariable("speed"));
    std::vector<GameObject*> blocks = TopLevel();
    ASSERT_EQ(blocks.size(), 1u) << "operations sit in their inputs, not loose";
    GameObject* loadedSum = OperationIn(*blocks[0], 0);
    ASSERT_NE(loadedSum, nullptr);
    EXPECT_EQ(loadedSum->Name(), "Block Op Sum");
    EXPECT_EQ(InputValue(*loadedSum, 0), "2");
    GameObject* loadedVariable = OperationIn(*loadedSum, 1);
    ASSERT_NE(loadedVariable, nullptr);
    EXPECT_EQ(QX5_Text::GetQX5Text(loadedVariable->Child(0).Child(0).Child(0))->text(), "speed");
    // Reading move's input runs the whole restored chain: the variable gives 3 from the store, the
    // sum adds its typed 2, and move sees 5. A link lost at either level would give another text.
    QX5_VariablesManager::instance->AddOrUpdateVariable("speed", "3");
    EXPECT_EQ(InputValue(*blocks[0], 0), "5");
}

TEST_F(PersistenceSerializer, CodeFilledDropdownChoiceIsAppliedAfterItsListIsFilled)
{
    GameObject& trigger = program.Place("Block Ins WhenKeyPressed");
    harness.Step(); // the key list is filled at the block's first frame
    program.SetInput(trigger, 0, "Space");
    harness.Step();
    // Guards the set-up: if the choice had not been taken here, the file would hold another key
    // and the checks after loading would say nothing about restoring.
    ASSERT_EQ(InputValue(trigger, 0), "Space");
    Save();
    Env().ClearBlocks();
    harness.Step();
    ASSERT_TRUE(QX5_BlocksSerializer::LoadCode(dataFolder / "program.QX5", Env()));
    Settle();
    std::vector<GameObject*> blocks = TopLevel();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(InputValue(*blocks[0], 0), "Space");
    // The value the block runs with and the option the dropdown shows are checked separately,
    // since one could be restored without the other.
    EXPECT_EQ(blocks[0]->GetComponentInChildren<Dropdown>()->SelectedText(), "Space");
}

// The saved variable of a set block used to be lost when the store did not know it: its
// dropdown lists only known names, so the choice fell back to the first option.
TEST_F(PersistenceSerializer, SetVariableKeepsAChoiceTheStoreDoesNotKnow)
{
    // Gives the dropdown a known name to fall back to, so a lost choice would show up as something
    // other than the saved name.
    QX5_VariablesManager::instance->AddOrUpdateVariable("lives", "3");
    harness.Step();
    std::string file = QX5_CodeFile::Write([] {
        QX5_SerializableBlock set { .blockName = "Block Ins SetVariable", .position = { 100, 100, 0 } };
        QX5_SerializableSection& section = set.sections.emplace_back();
        // Inputs are matched by position: the first is the variable's name, the second the value
        // to set. Swapping these two lines would change the program.
        section.inputs.emplace_back().value = "score";
        section.inputs.emplace_back().value = "7";
        std::vector<QX5_SerializableBlock> blocks;
        blocks.push_back(std::move(set));
        return blocks;
    }());
    ASSERT_TRUE(QX5_BlocksSerializer::LoadCode(Write("set.QX5", file), Env()));
    Settle();
    std::vector<GameObject*> blocks = TopLevel();
    ASSERT_EQ(blocks.size(), 1u);
    // Loading has to add the name to the store, because the dropdown can only select names that
    // the store lists.
    EXPECT_TRUE(QX5_VariablesManager::instance->ContainsVariable("score"));
    EXPECT_EQ(InputValue(*blocks[0], 0), "score");
    EXPECT_EQ(InputValue(*blocks[0], 1), "7");
}

TEST_F(PersistenceSerializer, TypedTextsPositionsAndRepeatedLoads)
{
    // Each case pairs a typed text with what a load gives back. Markup characters must survive the
    // XML, a text of spaces alone comes back empty, and a hash inside a text must not be taken for
    // the hash line that divides the pieces of a file.
    struct Case {
        const char* name;
        std::string typed;
        std::string loaded;
    } cases[] = {
        { "markup characters", "a<b&c", "a<b&c" },
        { "only spaces", "   ", "" },
        { "hash", "#1 # 2", "#1 # 2" },
    };
    GameObject& row = program.Place("Block Ins MoveForward");
    // The x is chosen to show rounding: 10.26 comes back as 10.3 in the loaded copies.
    row.SetPosition({ 10.26f, 20, 0 });
    // A neighbour with a plain 5 shows that a difficult text in the first block does not spoil the
    // block after it.
    GameObject& other = program.Place("Block Ins MoveForward");
    harness.Step();
    program.Release();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        program.SetInput(row, 0, c.typed);
        program.SetInput(other, 0, "5");
        harness.Step();
        std::filesystem::path path = dataFolder / "texts.QX5";
        ASSERT_TRUE(QX5_BlocksSerializer::SaveCode(path, Env()).ok);
        size_t before = TopLevel().size();
        // Loading twice adds the whole program twice; the blocks already there stay.
        ASSERT_TRUE(QX5_BlocksSerializer::LoadCode(path, Env()));
        ASSERT_TRUE(QX5_BlocksSerializer::LoadCode(path, Env()));
        Settle();
        std::vector<GameObject*> blocks = TopLevel();
        ASSERT_EQ(blocks.size(), before + 4);
        // The file holds two blocks and is loaded twice, so four are added. With 2 there before,
        // the first load's blocks are at 2 and 3 and the second's at 4 and 5; each pair starts
        // with the row, followed by its neighbour.
        for (size_t copy : { before, before + 2 }) {
            EXPECT_EQ(InputValue(*blocks[copy], 0), c.loaded);
            EXPECT_NEAR(blocks[copy]->Position().x, 10.3f, 1e-4);
            EXPECT_EQ(InputValue(*blocks[copy + 1], 0), "5");
        }
        // Removes only the loaded copies, so the next case again saves just the two originals.
        // Left in place, they would be saved too, and the expected four new blocks would no longer
        // hold.
        for (size_t i = before; i < blocks.size(); ++i)
            Destroy(*blocks[i]);
        harness.Step();
    }
}

TEST_F(PersistenceSerializer, FailuresOfLoading)
{
    const std::string good = QX5_CodeFile::Write(std::vector { QX5_SerializableBlock {
        .blockName = "Block Ins MoveForward", .sections = std::vector<QX5_SerializableSection>(1) } });
    const std::string unknown = QX5_CodeFile::Write(std::vector { QX5_SerializableBlock { .blockName = "Block Ins NoSuchBlock" } });

    // A missing file changes nothing.
    QX5_LoadResult missing = QX5_BlocksSerializer::LoadCode(dataFolder / "none.QX5", Env());
    EXPECT_EQ(missing.status, QX5_LoadResult::Status::Missing);
    EXPECT_FALSE(missing);

    // Unknown templates are skipped, with everything in them.
    QX5_LoadResult skipped = QX5_BlocksSerializer::LoadCode(Write("unknown.QX5", unknown + good), Env());
    EXPECT_TRUE(skipped) << skipped.error;
    // Counts only blocks that were really created: the unknown one is left out, and skipping it
    // does not make the load fail.
    EXPECT_EQ(skipped.blocksAdded, 1);
    Settle();
    EXPECT_EQ(TopLevel().size(), 1u);

    // A broken piece stops the load; blocks of earlier pieces stay.
    QX5_LoadResult broken = QX5_BlocksSerializer::LoadCode(
        Write("broken.QX5", good + "<Block><blockName>x</blockName>\n#\n" + good), Env());
    EXPECT_EQ(broken.status, QX5_LoadResult::Status::Malformed);
    // Pieces are counted from 1, so the unclosed block after the first good piece is piece 2.
    EXPECT_NE(broken.error.find("Code piece 2 is not well-formed XML"), std::string::npos) << broken.error;
    Settle();
    // One block remains from the load before and one comes from the good piece ahead of the broken
    // one. Had the piece after it been loaded too, there would be 3.
    EXPECT_EQ(TopLevel().size(), 2u);

    // A folder where the file should be is reported, not read.
    std::filesystem::create_directories(dataFolder / "folder.QX5");
    EXPECT_EQ(QX5_BlocksSerializer::LoadCode(dataFolder / "folder.QX5", Env()).status, QX5_LoadResult::Status::Unreadable);
    EXPECT_FALSE(QX5_BlocksSerializer::SaveCode(dataFolder / "folder.QX5", Env()).ok);
}

// Loading keeps the memory it reads files into, and grows it while reading when a file turns
// out longer than its size said: each load reads its own file whole and nothing of an earlier,
// longer one.
TEST_F(PersistenceSerializer, EachLoadReadsItsWholeFileAndOnlyIt)
{
    const std::string one = QX5_CodeFile::Write(std::vector { QX5_SerializableBlock {
        .blockName = "Block Ins MoveForward", .sections = std::vector<QX5_SerializableSection>(1) } });
    // The longer file has to be read first: text left over from it would then raise the count of
    // the next load above 1.
    EXPECT_EQ(QX5_BlocksSerializer::LoadCode(Write("three.QX5", one + one + one), Env()).blocksAdded, 3);
    QX5_LoadResult shorter = QX5_BlocksSerializer::LoadCode(Write("one.QX5", one), Env());
    EXPECT_TRUE(shorter) << shorter.error;
    EXPECT_EQ(shorter.blocksAdded, 1);

    // A pipe has no size to go by: the memory grows as the text comes, keeping what came first.
    std::filesystem::path pipe = dataFolder / "pipe.QX5";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // The two blocks come first, so they must survive each growth of the memory; the 262,144 line
    // ends after them only add length, not blocks.
    const std::string piped = one + one + std::string(256 * 1024, '\n');
    // Opening a pipe for writing waits until someone opens it for reading, so the writer needs its
    // own thread; on this one it would block before LoadCode was reached.
    std::thread writer([&] { std::ofstream(pipe, std::ios::binary) << piped; });
    QX5_LoadResult fromPipe = QX5_BlocksSerializer::LoadCode(pipe, Env());
    writer.join();
    EXPECT_TRUE(fromPipe) << fromPipe.error;
    EXPECT_EQ(fromPipe.blocksAdded, 2);
    Settle();
    // Three from the first file, one from the second and two from the pipe.
    EXPECT_EQ(TopLevel().size(), 6u);
}

TEST_F(PersistenceSerializer, ASaveThatCannotBeWrittenLeavesTheEarlierFileWhole)
{
    const std::string earlier = QX5_CodeFile::Write(std::vector { QX5_SerializableBlock {
        .blockName = "Block Ins MoveForward", .sections = std::vector<QX5_SerializableSection>(1) } });
    std::filesystem::path path = Write("kept.QX5", earlier);
    // The file beside it that a save writes first cannot be made.
    std::filesystem::create_directories(dataFolder / "kept.QX5.saving" / "busy");
    // A folder stands where that file would go, and the subfolder in it keeps it from being
    // removed as an empty one.
    EXPECT_FALSE(QX5_BlocksSerializer::SaveCode(path, Env()).ok);
    std::ifstream file(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), earlier);

    // A save that can be written replaces the file and leaves nothing beside it.
    std::filesystem::remove_all(dataFolder / "kept.QX5.saving");
    EXPECT_TRUE(QX5_BlocksSerializer::SaveCode(path, Env()).ok);
    EXPECT_FALSE(std::filesystem::exists(dataFolder / "kept.QX5.saving"));
    // An empty environment saves an empty text, so a size of zero proves that the earlier content
    // was replaced.
    EXPECT_TRUE(std::filesystem::is_empty(path)) << "the environment is empty";
}

} // namespace
} // namespace qx5::test
