#include "object_arena.h"

#include <cstdint>
#include <new>
#include <sanitizer/asan_interface.h>
#include <vector>

namespace qx5 {
namespace {

// The start of every chunk; objects follow it. A chunk holding objects counts them; a free
// one links to the next free chunk.
struct Chunk {
    union {
        std::size_t live;
        Chunk* nextFree;
    };
};
static_assert(sizeof(Chunk) <= ObjectArena::kGranularity);

constexpr std::size_t kRegionBytes = ObjectArena::kChunkBytes * ObjectArena::kChunksPerRegion;

// Plain constant-initialised globals: an object may be made or deleted during static
// initialisation or destruction.
struct ArenaState {
    // The chunk objects are carved from (ObjectArena keeps where carving goes on).
    Chunk* current { nullptr };
    // Chunks whose objects are all gone.
    Chunk* freeChunks { nullptr };
    // The chunks not yet handed out of the newest region.
    char* regionCursor { nullptr };
    char* regionEnd { nullptr };
};
constinit ArenaState gArena;

std::size_t Rounded(std::size_t bytes) { return (bytes + ObjectArena::kGranularity - 1) & ~(ObjectArena::kGranularity - 1); }

Chunk* ChunkOf(void* memory)
{
    return reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(memory) & ~(ObjectArena::kChunkBytes - 1));
}

char* NewRegion()
{
    // Every region, so that leak checkers see them held. Never destroyed, like the state.
    static auto* regions = new std::vector<void*>();
    void* region = ::operator new(kRegionBytes, std::align_val_t(ObjectArena::kChunkBytes));
    regions->push_back(region);
    ASAN_POISON_MEMORY_REGION(region, kRegionBytes);
    return static_cast<char*>(region);
}

Chunk* TakeChunk()
{
    if (Chunk* chunk = gArena.freeChunks) {
        gArena.freeChunks = chunk->nextFree;
        chunk->live = 0;
        return chunk;
    }
    if (gArena.regionCursor == gArena.regionEnd) {
        gArena.regionCursor = NewRegion();
        gArena.regionEnd = gArena.regionCursor + kRegionBytes;
    }
    char* memory = gArena.regionCursor;
    gArena.regionCursor += ObjectArena::kChunkBytes;
    ASAN_UNPOISON_MEMORY_REGION(memory, sizeof(Chunk));
    Chunk* chunk = new (memory) Chunk;
    chunk->live = 0;
    return chunk;
}

} // namespace

void* ObjectArena::AllocateSlowly(std::size_t bytes)
{
    if (bytes > kMaxBytes)
        return ::operator new(bytes);
    Chunk* chunk = TakeChunk();
    gArena.current = chunk;
    _carving = {
        .next = reinterpret_cast<char*>(chunk) + kGranularity,
        .end = reinterpret_cast<char*>(chunk) + kChunkBytes,
        .live = &chunk->live,
    };
    return Allocate(bytes);
}

void ObjectArena::Release(void* memory, std::size_t bytes) noexcept
{
    if (!memory)
        return;
    if (bytes > kMaxBytes) {
        ::operator delete(memory, bytes);
        return;
    }
    ASAN_POISON_MEMORY_REGION(memory, Rounded(bytes));
    Chunk* chunk = ChunkOf(memory);
    if (--chunk->live > 0)
        return;
    // Carving starts over in an emptied chunk; the one being carved simply rewinds.
    if (chunk == gArena.current) {
        _carving.next = reinterpret_cast<char*>(chunk) + kGranularity;
        return;
    }
    chunk->nextFree = gArena.freeChunks;
    gArena.freeChunks = chunk;
}

} // namespace qx5
