/*
 * Serves small blocks from per-size free lists first and by carving the newest slab second, while
 * empty and oversized requests bypass both. Blocks carry no header, so Free picks the list from
 * the byte count alone, which must match the one given to Allocate. The engine-wide functions at
 * the end share one pool created on first use, or go to the global heap under AddressSanitizer.
 */
#include "object_pool.h"

#include <new>
#include <sanitizer/asan_interface.h>

#if defined(__SANITIZE_ADDRESS__)
#define QX5_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QX5_ADDRESS_SANITIZER 1
#endif
#endif

namespace qx5::detail {

namespace {
// Sizes 1 to 16 give class 0, 17 to 32 class 1 and 1024 class 63; zero would wrap around, so
// callers divert it first.
std::size_t ClassOf(std::size_t bytes) { return (bytes - 1) / ObjectPool::kGranule; }
} // namespace

ObjectPool::~ObjectPool()
{
    while (SlabHeader* slab = _newestSlab) {
        ASAN_UNPOISON_MEMORY_REGION(slab, kSlabBytes);
        _newestSlab = slab->previous;
        ::operator delete(slab);
    }
}

void* ObjectPool::Carve(std::size_t bytes)
{
    // Both pointers start null, so the first call fetches a slab too; whatever the old slab had
    // left is abandoned.
    if (std::size_t(_end - _cursor) < bytes) {
        auto* slab = static_cast<SlabHeader*>(::operator new(kSlabBytes));
        slab->previous = _newestSlab;
        _newestSlab = slab;
        _cursor = reinterpret_cast<char*>(slab + 1);
        _end = reinterpret_cast<char*>(slab) + kSlabBytes;
        ASAN_POISON_MEMORY_REGION(_cursor, std::size_t(_end - _cursor));
    }
    void* block = _cursor;
    _cursor += bytes;
    return block;
}

void* ObjectPool::Allocate(std::size_t bytes)
{
    // Empty objects still need addresses of their own.
    if (bytes == 0 || bytes > kLargest)
        return ::operator new(bytes);
    const std::size_t sizeClass = ClassOf(bytes);
    void* block = nullptr;
    if (FreeBlock* free = _free[sizeClass]) {
        ASAN_UNPOISON_MEMORY_REGION(free, sizeof(FreeBlock));
        _free[sizeClass] = free->next;
        block = free;
    } else {
        block = Carve((sizeClass + 1) * kGranule);
    }
    // Only the requested bytes are opened: for 20 bytes in a 32-byte block, the last 12 stay
    // poisoned.
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
    return block;
}

void ObjectPool::Free(void* memory, std::size_t bytes) noexcept
{
    if (!memory)
        return;
    if (bytes == 0 || bytes > kLargest) {
        ::operator delete(memory, bytes);
        return;
    }
    const std::size_t sizeClass = ClassOf(bytes);
    ASAN_UNPOISON_MEMORY_REGION(memory, sizeof(FreeBlock));
    auto* free = static_cast<FreeBlock*>(memory);
    free->next = _free[sizeClass];
    _free[sizeClass] = free;
    ASAN_POISON_MEMORY_REGION(memory, (sizeClass + 1) * kGranule);
}

#ifdef QX5_ADDRESS_SANITIZER
void* AllocateEngineObject(std::size_t bytes) { return ::operator new(bytes); }
void FreeEngineObject(void* memory, std::size_t bytes) noexcept { ::operator delete(memory, bytes); }
#else
namespace {
// Never destroyed: objects held by statics may be deleted at exit.
ObjectPool& EnginePool()
{
    static auto* pool = new ObjectPool();
    return *pool;
}
} // namespace

void* AllocateEngineObject(std::size_t bytes) { return EnginePool().Allocate(bytes); }
void FreeEngineObject(void* memory, std::size_t bytes) noexcept { EnginePool().Free(memory, bytes); }
#endif

} // namespace qx5::detail
