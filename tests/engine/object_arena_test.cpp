#include "engine/object_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

using namespace qx5;

namespace {

std::uintptr_t ChunkBase(const void* memory)
{
    return reinterpret_cast<std::uintptr_t>(memory) & ~(ObjectArena::kChunkBytes - 1);
}

// Exactly as many objects of `bytes` as fill `chunks` chunks, each filled with its own index.
std::vector<void*> MakeObjects(std::size_t bytes, std::size_t chunks)
{
    std::vector<void*> objects;
    std::size_t rounded = (bytes + ObjectArena::kGranularity - 1) / ObjectArena::kGranularity * ObjectArena::kGranularity;
    std::size_t count = chunks * ((ObjectArena::kChunkBytes - ObjectArena::kGranularity) / rounded);
    for (std::size_t i = 0; i < count; ++i) {
        objects.push_back(ObjectArena::Allocate(bytes));
        std::memset(objects.back(), int(i & 0xff), bytes);
    }
    return objects;
}

TEST(ObjectArenaTest, ObjectsAreAlignedAndNeverOverlapASurvivor)
{
    constexpr std::size_t bytes = 72;
    std::vector<void*> objects = MakeObjects(bytes, 3);
    for (void* object : objects)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(object) % ObjectArena::kGranularity, 0u);
    // One object outlives all the others of its chunk (one of ours alone): the chunk must stay
    // its own.
    std::size_t keep = objects.size() / 2;
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (i != keep)
            ObjectArena::Release(objects[i], bytes);
    // More than the freed chunks hold, so every chunk handed out again gets filled.
    std::vector<void*> again = MakeObjects(bytes, 6);
    auto* survivor = static_cast<const unsigned char*>(objects[keep]);
    for (std::size_t i = 0; i < bytes; ++i)
        ASSERT_EQ(survivor[i], keep & 0xff) << "byte " << i << " of the surviving object was overwritten";
    for (void* object : again)
        ObjectArena::Release(object, bytes);
    ObjectArena::Release(objects[keep], bytes);
}

TEST(ObjectArenaTest, EmptiedChunksAreReusedAndLargeObjectsComeFromTheHeap)
{
    constexpr std::size_t bytes = 200;
    std::vector<void*> first = MakeObjects(bytes, 4);
    std::set<std::uintptr_t> chunks;
    for (void* object : first)
        chunks.insert(ChunkBase(object));
    for (void* object : first)
        ObjectArena::Release(object, bytes);
    // A program cleared and loaded again lands in the chunks the first one left.
    std::vector<void*> second = MakeObjects(bytes, 4);
    for (void* object : second)
        EXPECT_TRUE(chunks.count(ChunkBase(object))) << "a new chunk was taken while emptied ones were free";
    for (void* object : second)
        ObjectArena::Release(object, bytes);

    void* large = ObjectArena::Allocate(ObjectArena::kMaxBytes + 1);
    EXPECT_FALSE(chunks.count(ChunkBase(large)));
    std::memset(large, 0, ObjectArena::kMaxBytes + 1);
    ObjectArena::Release(large, ObjectArena::kMaxBytes + 1);
}

} // namespace
