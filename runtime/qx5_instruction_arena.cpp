#include "runtime/qx5_instruction_arena.h"

#include <new>
#include <sanitizer/asan_interface.h>
#include <vector>

namespace {

// A released block, linked into the list of its size class.
struct FreeBlock {
    FreeBlock* next;
};

constexpr std::size_t ClassCount = QX5_InstructionArena::MaxBytes / QX5_InstructionArena::Granularity + 1;

struct Arena {
    FreeBlock* freeLists[ClassCount] {};
    // The unused rest of the newest slab.
    char* cursor { nullptr };
    char* end { nullptr };
    // Every slab, so that leak checkers see them held.
    std::vector<void*> slabs;
};

// Never destroyed: an instruction may be destroyed as late as static destruction.
Arena& TheArena()
{
    static Arena* arena = new Arena;
    return *arena;
}

std::size_t ClassOf(std::size_t bytes)
{
    return (bytes + QX5_InstructionArena::Granularity - 1) / QX5_InstructionArena::Granularity;
}

void* Carve(Arena& arena, std::size_t bytes)
{
    if (std::size_t(arena.end - arena.cursor) < bytes) {
        arena.cursor = static_cast<char*>(::operator new(QX5_InstructionArena::SlabBytes));
        arena.slabs.push_back(arena.cursor);
        arena.end = arena.cursor + QX5_InstructionArena::SlabBytes;
        ASAN_POISON_MEMORY_REGION(arena.cursor, QX5_InstructionArena::SlabBytes);
    }
    void* block = arena.cursor;
    arena.cursor += bytes;
    return block;
}

} // namespace

void* QX5_InstructionArena::Allocate(std::size_t bytes)
{
    // Empty objects still need addresses of their own.
    if (bytes > MaxBytes || bytes == 0)
        return ::operator new(bytes);
    Arena& arena = TheArena();
    const std::size_t sizeClass = ClassOf(bytes);
    void* block = nullptr;
    if (FreeBlock* free = arena.freeLists[sizeClass]) {
        ASAN_UNPOISON_MEMORY_REGION(free, sizeof(FreeBlock));
        arena.freeLists[sizeClass] = free->next;
        block = free;
    } else {
        block = Carve(arena, sizeClass * Granularity);
    }
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
    return block;
}

void QX5_InstructionArena::Release(void* memory, std::size_t bytes) noexcept
{
    if (!memory)
        return;
    if (bytes > MaxBytes || bytes == 0) {
        ::operator delete(memory, bytes);
        return;
    }
    Arena& arena = TheArena();
    const std::size_t sizeClass = ClassOf(bytes);
    ASAN_UNPOISON_MEMORY_REGION(memory, sizeof(FreeBlock));
    auto* free = static_cast<FreeBlock*>(memory);
    free->next = arena.freeLists[sizeClass];
    arena.freeLists[sizeClass] = free;
    ASAN_POISON_MEMORY_REGION(memory, sizeClass * Granularity);
}
