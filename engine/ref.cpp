#include "ref.h"

namespace qx5 {
namespace {
std::vector<std::uint32_t>& FreeSlots()
{
    // Never destroyed: objects held by other statics may outlive any static of ours.
    static auto* freeSlots = new std::vector<std::uint32_t>();
    return *freeSlots;
}
} // namespace

std::vector<detail::HandleSlot>& detail::HandleSlots()
{
    // Slot 0 is never used, so a default handle never matches a live object.
    // Never destroyed, for the same reason as the free list.
    static auto* slots = new std::vector<HandleSlot>(1, HandleSlot { nullptr, 0 });
    return *slots;
}

EngineObject::EngineObject() { Register(); }
EngineObject::EngineObject(const EngineObject&) { Register(); }

void EngineObject::Register()
{
    auto& slots = detail::HandleSlots();
    auto& freeSlots = FreeSlots();
    if (!freeSlots.empty()) {
        _handleIndex = freeSlots.back();
        freeSlots.pop_back();
    } else {
        _handleIndex = std::uint32_t(slots.size());
        slots.push_back({});
    }
    slots[_handleIndex].object = this;
    _handleGeneration = slots[_handleIndex].generation;
}

EngineObject::~EngineObject()
{
    auto& slot = detail::HandleSlots()[_handleIndex];
    slot.object = nullptr;
    slot.generation++;
    FreeSlots().push_back(_handleIndex);
}

} // namespace qx5
