#include "ref.h"

#include "failure.h"

#include <cxxabi.h>
#include <cstdlib>
#include <string>

#include <algorithm>
#include <new>
#include <type_traits>

namespace qx5 {
namespace {

std::uint32_t gHandleSlotCapacity = 0;
std::uint32_t gFreeHandleSlotCapacity = 0;

// Room for one more free slot. The list is never given back: objects held by other statics may
// be deleted after any static of ours.
void GrowFreeSlots()
{
    std::uint32_t capacity = std::max<std::uint32_t>(1024, gFreeHandleSlotCapacity * 2);
    void* grown = std::realloc(static_cast<void*>(detail::gFreeHandleSlots), std::size_t(capacity) * sizeof(std::uint32_t));
    if (!grown)
        std::abort(); // called from destructors, which cannot throw
    detail::gFreeHandleSlots = static_cast<std::uint32_t*>(grown);
    gFreeHandleSlotCapacity = capacity;
}

} // namespace

std::uint32_t detail::NewHandleSlot()
{
    using detail::gHandleSlotCount;
    using detail::gHandleSlots;
    if (gHandleSlotCount == EngineObject::kMaxHandleSlots)
        throw EngineFailure("more than " + std::to_string(EngineObject::kMaxHandleSlots) + " engine objects at once");
    if (gHandleSlotCount == gHandleSlotCapacity) {
        std::uint32_t capacity = std::max<std::uint32_t>(1024, gHandleSlotCapacity * 2);
        // Raw growth: slots past the count are never read, so they stay untouched (and out of
        // the resident set) until handed out, and a large table moves without a copy.
        static_assert(std::is_trivially_copyable_v<detail::HandleSlot>);
        void* grown = std::realloc(static_cast<void*>(gHandleSlots), std::size_t(capacity) * sizeof(detail::HandleSlot));
        if (!grown)
            throw std::bad_alloc();
        gHandleSlots = static_cast<detail::HandleSlot*>(grown);
        gHandleSlotCapacity = capacity;
        // Slot 0 is never used, and no handle carries its generation, so a default handle
        // (index 0, generation 0) never matches.
        if (gHandleSlotCount == 0)
            new (&gHandleSlots[gHandleSlotCount++]) detail::HandleSlot { ~std::uint32_t(0) };
    }
    new (&gHandleSlots[gHandleSlotCount]) detail::HandleSlot {};
    return gHandleSlotCount++;
}

void detail::ThrowMissingReference(const char* typeName)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeName, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeName;
    std::free(demangled);
    throw MissingReference("a reference to a " + name + " is none: its target was destroyed or never set");
}

EngineObject::~EngineObject()
{
    auto& slot = detail::gHandleSlots[_handleIndex];
    // Never to the value slot 0 holds, which no live object may carry.
    if (++slot.generation == ~std::uint32_t(0))
        slot.generation = 1;
    ++detail::gHandleReleaseCount;
    if (detail::gFreeHandleSlotCount == gFreeHandleSlotCapacity)
        GrowFreeSlots();
    detail::gFreeHandleSlots[detail::gFreeHandleSlotCount++] = _handleIndex;
}

} // namespace qx5
