#pragma once
// ObjectArenaAllocator<T>: a standard allocator over the object arena, for the lists an object
// keeps of its children and components. They are made with the object and mostly live as long,
// so they sit beside it instead of costing a heap allocation each (a block makes a dozen).
#include "object_arena.h"

#include <cstddef>

namespace qx5 {

template<class T>
struct ObjectArenaAllocator {
    using value_type = T;

    ObjectArenaAllocator() = default;
    template<class U>
    ObjectArenaAllocator(const ObjectArenaAllocator<U>&) noexcept { }

    [[nodiscard]] T* allocate(std::size_t count)
    {
        static_assert(alignof(T) <= ObjectArena::kGranularity, "the object arena aligns to 8 bytes");
        return static_cast<T*>(ObjectArena::Allocate(count * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t count) noexcept { ObjectArena::Release(memory, count * sizeof(T)); }

    template<class U>
    bool operator==(const ObjectArenaAllocator<U>&) const noexcept { return true; }
};

} // namespace qx5
