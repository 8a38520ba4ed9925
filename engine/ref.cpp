#include "ref.h"

#include "failure.h"

#include <cxxabi.h>
#include <cstdlib>
#include <string>

#include <algorithm>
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
        auto* grown = new detail::HandleSlot[capacity];
        std::copy(gHandleSlots, gHandleSlots + gHandleSlotCount, grown);
        delete[] gHandleSlots;
        gHandleSlots = grown;
        gHandleSlotCapacity = capacity;
        // Slot 0 is never used, so a default handle never matches a live object.
        if (gHandleSlotCount == 0)
            gHandleSlots[gHandleSlotCount++] = { nullptr, 0 };
    }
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
    detail::gHandleSlots[_handleIndex].object = this;
    _handleGeneration = detail::gHandleSlots[_handleIndex].generation;
}

EngineObject::~EngineObject()
{
    auto& slot = detail::gHandleSlots[_handleIndex];
    slot.object = nullptr;
    slot.generation++;
    FreeSlots().push_back(_handleIndex);
}

} // namespace qx5
