#include "runtime/qx5_instruction_arena.h"

namespace {

// Never destroyed: an instruction may be destroyed as late as static destruction.
qx5::detail::ObjectPool& ThePool()
{
    static auto* pool = new qx5::detail::ObjectPool();
    return *pool;
}

} // namespace

void* QX5_InstructionArena::Allocate(std::size_t bytes) { return ThePool().Allocate(bytes); }

void QX5_InstructionArena::Release(void* memory, std::size_t bytes) noexcept { ThePool().Free(memory, bytes); }
