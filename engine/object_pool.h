#pragma once
// ObjectPool: memory for objects made and dropped by the tens of thousands, as a program's
// objects and components are when it loads or is cleared. Blocks are carved one after another
// from large slabs, so objects made together lie side by side, and a freed block goes on a list
// of its size class for the next object of that size: a few instructions instead of a trip
// through the system allocator. Memory is never given back to the system.
//
// Single-threaded, like the world. Under AddressSanitizer, memory not handed out is poisoned.
#include <cstddef>

namespace qx5::detail {

class ObjectPool {
public:
    // Sizes are rounded up to this (bytes), which is also the alignment of every block.
    static constexpr std::size_t kGranule = 16;
    // Larger requests (and empty ones) go to the system allocator.
    static constexpr std::size_t kLargest = 1024;
    // Bytes fetched from the system at a time.
    static constexpr std::size_t kSlabBytes = 256 * 1024;

    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    // Frees the slabs: nothing they hold may be used afterwards.
    ~ObjectPool();

    [[nodiscard]] void* Allocate(std::size_t bytes);
    // Takes back memory from Allocate, given the same size.
    void Free(void* memory, std::size_t bytes) noexcept;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    // Each slab starts with the address of the one fetched before it.
    struct alignas(kGranule) SlabHeader {
        SlabHeader* previous;
    };
    void* Carve(std::size_t bytes);

    FreeBlock* _free[kLargest / kGranule] {};
    // The unused rest of the newest slab.
    char* _cursor { nullptr };
    char* _end { nullptr };
    SlabHeader* _newestSlab { nullptr };
};

// Memory for engine objects and components (their class-level new and delete). Builds with
// AddressSanitizer take it from the system allocator instead, so it sees every object.
[[nodiscard]] void* AllocateEngineObject(std::size_t bytes);
void FreeEngineObject(void* memory, std::size_t bytes) noexcept;

} // namespace qx5::detail
