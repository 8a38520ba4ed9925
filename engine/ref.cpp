#include "ref.h"

#include "failure.h"

#include <cxxabi.h>
#include <cstdlib>
#include <string>

#include <algorithm>
#include <new>
#include <type_traits>
#include <vector>

namespace qx5 {
namespace {

// Never destroyed: objects held by other statics may outlive any static of ours.
std::vector<std::uint32_t>& FreeSlots()
{
    static auto* freeSlots = new std::vector<std::uint32_t>();
    return *freeSlots;
}

std::uint32_t gHandleSlotCapacity = 0;

std::uint32_t NewSlot()
{
    using detail::gHandleSlotCount;
    using detail::gHandleSlots;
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

} // namespace

void detail::ThrowMissingReference(const char* typeName)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeName, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeName;
    std::free(demangled);
    throw MissingReference("a reference to a " + name + " is none: its target was destroyed or never set");
}

EngineObject::EngineObject() { Register(); }
EngineObject::EngineObject(const EngineObject&) { Register(); }

void EngineObject::Register()
{
    auto& freeSlots = FreeSlots();
    if (!freeSlots.empty()) {
        _handleIndex = freeSlots.back();
        freeSlots.pop_back();
    } else {
        _handleIndex = NewSlot();
    }
    _handleGeneration = detail::gHandleSlots[_handleIndex].generation;
}

EngineObject::~EngineObject()
{
    auto& slot = detail::gHandleSlots[_handleIndex];
    // Never to the value slot 0 holds, which no live object may carry.
    if (++slot.generation == ~std::uint32_t(0))
        slot.generation = 1;
    ++detail::gHandleReleaseCount;
    FreeSlots().push_back(_handleIndex);
}

} // namespace qx5
