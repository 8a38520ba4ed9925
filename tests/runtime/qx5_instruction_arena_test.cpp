// The arena hands out separate, aligned blocks of the asked size and reuses released ones only
// for their own size class.
#include "runtime/qx5_instruction_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Block {
    unsigned char* memory;
    std::size_t bytes;
    unsigned char pattern;
};

Block Take(std::size_t bytes, unsigned char pattern)
{
    auto* memory = static_cast<unsigned char*>(QX5_InstructionArena::Allocate(bytes));
    std::memset(memory, pattern, bytes);
    return { memory, bytes, pattern };
}

// Every byte still holds its block's pattern: no block overlaps another.
void ExpectIntact(const std::vector<Block>& blocks)
{
    for (const Block& block : blocks) {
        SCOPED_TRACE(block.bytes);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.memory) % QX5_InstructionArena::Granularity, 0u);
        for (std::size_t i = 0; i < block.bytes; ++i)
            if (block.memory[i] != block.pattern) {
                ADD_FAILURE() << "byte " << i << " was overwritten";
                break;
            }
    }
}

TEST(QX5_InstructionArena, BlocksOfMixedSizesStaySeparateAcrossReleaseAndReuse)
{
    // Sizes at and around the class edges, the largest class, and one past it (global heap).
    const std::size_t sizes[] = { 1, 15, 16, 17, 240, 256, 257, 1023, 1024, 1025, 4000 };
    std::vector<Block> blocks;
    unsigned char pattern = 1;
    // Enough rounds to fill more than one slab.
    for (int round = 0; round < 60; ++round)
        for (std::size_t bytes : sizes)
            blocks.push_back(Take(bytes, pattern++));
    ExpectIntact(blocks);

    // Every other block goes back; new ones of the sizes shifted by one take their place.
    std::vector<Block> kept;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (i % 2 == 0)
            QX5_InstructionArena::Release(blocks[i].memory, blocks[i].bytes);
        else
            kept.push_back(blocks[i]);
    }
    for (std::size_t i = 0; i < blocks.size() / 2; ++i)
        kept.push_back(Take(sizes[(i + 1) % std::size(sizes)], pattern++));
    ExpectIntact(kept);

    for (const Block& block : kept)
        QX5_InstructionArena::Release(block.memory, block.bytes);
}

TEST(QX5_InstructionArena, ReleasedBlockServesTheNextRequestOfItsClassOnly)
{
    void* first = QX5_InstructionArena::Allocate(200);
    QX5_InstructionArena::Release(first, 200);
    void* larger = QX5_InstructionArena::Allocate(300);
    EXPECT_NE(larger, first) << "a 200-byte block cannot hold 300 bytes";
    void* same = QX5_InstructionArena::Allocate(193);
    EXPECT_EQ(same, first) << "193 and 200 bytes share a class";
    QX5_InstructionArena::Release(same, 193);
    QX5_InstructionArena::Release(larger, 300);
}

} // namespace
