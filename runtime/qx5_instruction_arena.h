#pragma once
// QX5_InstructionArena: the memory instruction components live in. Instructions are carved
// side by side from slabs of their own instead of lying between the other parts of their
// block objects, so a stack's chain walks a few memory pages rather than one per instruction
// (each page the chain touches costs an address-translation miss).
//
// Memory is kept for reuse by instructions of the same size class and never given back to
// the system. Single-threaded, like the world.
#include "engine/object_pool.h"

#include <cstddef>

class QX5_InstructionArena {
public:
    QX5_InstructionArena() = delete;

    // Sizes are rounded up to this (bytes), which is also the alignment of every block.
    static constexpr std::size_t Granularity = qx5::detail::ObjectPool::kGranule;
    // Larger requests go to the global heap.
    static constexpr std::size_t MaxBytes = qx5::detail::ObjectPool::kLargest;

    // Memory for an object of this many bytes.
    [[nodiscard]] static void* Allocate(std::size_t bytes);
    // Takes back memory from Allocate, given the same size.
    static void Release(void* memory, std::size_t bytes) noexcept;
};
