#include "ref.h"

namespace qx5 {
namespace {
std::vector<std::uint32_t>& FreeSlots()
{
    static std::vector<std::uint32_t> freeSlots;
    return freeSlots;
}
} // namespace

std::vector<detail::HandleSlot>& detail::HandleSlots()
{
    // Slot 0 is never used, so a default handle never matches a live object.
    static std::vector<HandleSlot> slots(1, HandleSlot { nullptr, 0 });
    return slots;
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
