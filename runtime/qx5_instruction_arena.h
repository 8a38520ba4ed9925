#pragma once
// QX5_InstructionArena: the memory instruction components live in. Instructions of one size
// are carved side by side from large slabs instead of lying between the other parts of their
// block objects, so a stack's chain walks a few memory pages rather than one per instruction
// (each page the chain touches costs an address-translation miss).
//
// Memory is kept for reuse by instructions of the same size class and never given back to
// the system. Single-threaded, like the world.
#include <cstddef>

class QX5_InstructionArena {
public:
    QX5_InstructionArena() = delete;

    // Sizes are rounded up to this (bytes), which is also the alignment of every block.
    static constexpr std::size_t Granularity = 16;
    // Larger requests go to the global heap.
    static constexpr std::size_t MaxBytes = 1024;
    // Bytes fetched from the global heap at a time.
    static constexpr std::size_t SlabBytes = 256 * 1024;

    // Memory for an object of this many bytes.
    [[nodiscard]] static void* Allocate(std::size_t bytes);
    // Takes back memory from Allocate, given the same size.
    static void Release(void* memory, std::size_t bytes) noexcept;
};
