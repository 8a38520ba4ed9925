// A program larger than the engine can hold is refused whole, before anything is built, with
// a message that says so; within the limit it loads as ever.
#include "content/block_builder.h"
#include "content/persistence_fixture.h"
#include "engine/component.h"
#include "engine/resources.h"
#include "model/qx5_block.h"

#include <map>
#include <typeindex>

namespace qx5::test {
namespace {

constexpr const char* kMove = "<Block><blockName>Block Ins MoveForward</blockName><position>(0.0, 0.0, 0.0)</position>"
                              "<isVariable>false</isVariable><varName /><sections><Section><childBlocks /><inputs><Input>"
                              "<isOperation>false</isOperation><value>1</value></Input></inputs></Section></sections></Block>\n#\n";

std::string Moves(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += kMove;
    return text;
}

class ProgramSizeTest : public PersistenceScene {
protected:
    ~ProgramSizeTest() override { QX5_BlocksSerializer::SetMaxProgramBlocks(QX5_BlocksSerializer::kDefaultMaxProgramBlocks); }
    std::size_t Blocks() { return Env().Transform().GetComponentsInChildren<QX5_Block>(IncludeInactive::Yes).size(); }
};

TEST_F(ProgramSizeTest, AProgramPastTheLimitIsRefusedAndNothingChanges)
{
    QX5_BlocksSerializer::SetMaxProgramBlocks(5);
    ASSERT_TRUE(QX5_BlocksSerializer::LoadCodeText(Moves(3), Env()));
    Settle();
    ASSERT_EQ(Blocks(), 3u);

    // Nested blocks count: a repeat holding two moves is three blocks.
    const std::string repeat = "<Block><blockName>Block Ins Repeat</blockName><position>(0.0, 0.0, 0.0)</position>"
                               "<isVariable>false</isVariable><varName /><sections><Section><childBlocks>"
        + std::string(kMove).substr(0, std::string(kMove).find('\n')) + std::string(kMove).substr(0, std::string(kMove).find('\n'))
        + "</childBlocks><inputs><Input><isOperation>false</isOperation><value>2</value></Input></inputs></Section></sections>"
          "</Block>\n#\n";
    QX5_LoadResult refused = QX5_BlocksSerializer::LoadCodeText(repeat, Env());
    EXPECT_EQ(refused.status, QX5_LoadResult::Status::TooLarge);
    EXPECT_EQ(refused.error, "This program is too big to load: it has 3 blocks and only 2 more fit (a program can have at most 5 blocks)");
    EXPECT_EQ(refused.blocksAdded, 0);
    Settle();
    EXPECT_EQ(Blocks(), 3u) << "the blocks there stay, none is added";

    EXPECT_TRUE(QX5_BlocksSerializer::LoadCodeText(Moves(2), Env())) << "what fits still loads";
    Settle();
    EXPECT_EQ(Blocks(), 5u);
}

// The limit must keep the engine's per-class capacity out of reach whatever blocks a program
// is made of, with room to spare for the scene around it.
TEST_F(ProgramSizeTest, TheDefaultLimitFitsTheEngineWithTheLargestBlock)
{
    std::size_t largest = 0;
    std::string largestName;
    for (const std::string& path : Resources::Paths("Blocks/")) {
        const GameObject* block = Resources::Load(path);
        ASSERT_NE(block, nullptr) << path;
        std::map<std::type_index, std::size_t> perClass;
        for (const Component* component : block->GetComponentsInChildren<Component>(IncludeInactive::Yes))
            if (++perClass[std::type_index(typeid(*component))] > largest) {
                largest = perClass[std::type_index(typeid(*component))];
                largestName = path;
            }
    }
    ASSERT_GT(largest, 0u);
    const std::size_t capacity = World::kMaxComponentsOfOneClass;
    EXPECT_LE(std::size_t(QX5_BlocksSerializer::kDefaultMaxProgramBlocks) * largest, capacity * 3 / 4)
        << largestName << " brings " << largest << " components of one class";
}

// A custom block can have many lines: a file of a few thousand such blocks, well within the
// block limit, would take one class of component past the engine's capacity. Last in the file,
// so the check above sees only the game's blocks when the suite runs in one process.
TEST_F(ProgramSizeTest, BlocksTooHeavyForTheEngineAreRefusedThoughFewEnough)
{
    constexpr int kLines = 1000;
    Resources::Register("Blocks/Custom/Block Cst Heavy", [] {
        BlockDef def { .name = "Block Cst Heavy", .sections = std::vector<SectionDef>(kLines, SectionDef { .header = { Label("x") } }) };
        return BuildBlock(def);
    });
    const std::string heavy = "<Block><blockName>Block Cst Heavy</blockName><position>(0.0, 0.0, 0.0)</position>"
                              "<isVariable>false</isVariable><varName /><sections /></Block>\n#\n";
    std::string file;
    const std::size_t count = World::kMaxComponentsOfOneClass / kLines + 1;
    ASSERT_LT(count, std::size_t(QX5_BlocksSerializer::kDefaultMaxProgramBlocks));
    for (std::size_t i = 0; i < count; ++i)
        file += heavy;
    QX5_LoadResult refused = QX5_BlocksSerializer::LoadCodeText(file, Env());
    EXPECT_EQ(refused.status, QX5_LoadResult::Status::TooLarge) << refused.error;
    EXPECT_EQ(refused.blocksAdded, 0);
    Settle();
    EXPECT_EQ(Blocks(), 0u) << "nothing is built";

    EXPECT_TRUE(QX5_BlocksSerializer::LoadCodeText(heavy, Env())) << "one of them fits";
}

} // namespace
} // namespace qx5::test
