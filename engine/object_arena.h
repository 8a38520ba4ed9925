#pragma once
// ObjectArena: the memory game objects and components live in. Objects are carved side by side,
// in the order they are made, from 64 KB chunks, as a fresh block of the system heap would hand
// them out, but without the heap's header per object or its free-list work: loading a program
// makes tens of thousands of objects, and clearing it frees them together.
//
// A chunk is found from an object's address by alignment and counts its live objects; once the
// last one goes the chunk is reused whole, so a new tree never lands in holes between old ones.
// Memory is kept for reuse, never given back to the system. Single-threaded, like the world.
#include <cstddef>
#include <sanitizer/asan_interface.h>

namespace qx5 {

class ObjectArena {
public:
    ObjectArena() = delete;

    // Sizes are rounded up to this (bytes), which is also the alignment of every object: less
    // than the heap's 16, which no engine object needs (QX5_COMPONENT and GameObject check).
    static constexpr std::size_t kGranularity = 8;
    // Larger objects come from the global heap.
    static constexpr std::size_t kMaxBytes = 1024;
    // Chunks are this big and aligned to their size.
    static constexpr std::size_t kChunkBytes = 64 * 1024;
    // Bytes fetched from the global heap at a time: this many chunks.
    static constexpr std::size_t kChunksPerRegion = 16;

    // Memory for an object of this many bytes.
    [[nodiscard]] static void* Allocate(std::size_t bytes)
    {
        std::size_t rounded = (bytes + kGranularity - 1) & ~(kGranularity - 1);
        if (bytes <= kMaxBytes && std::size_t(_carving.end - _carving.next) >= rounded) [[likely]] {
            void* memory = _carving.next;
            _carving.next += rounded;
            ++*_carving.live;
            ASAN_UNPOISON_MEMORY_REGION(memory, bytes);
            return memory;
        }
        return AllocateSlowly(bytes);
    }
    // Takes back memory from Allocate, given the same size.
    static void Release(void* memory, std::size_t bytes) noexcept;

private:
    // The chunk objects are carved from: its unused rest and its count of live objects.
    struct Carving {
        char* next;
        char* end;
        std::size_t* live;
    };
    [[nodiscard]] static void* AllocateSlowly(std::size_t bytes);

    // Constant-initialised: an object may be made during static initialisation.
    static constinit inline Carving _carving {};
};

} // namespace qx5
