#include "address_index.h"

namespace qx5 {

std::size_t AddressIndex::Home(std::uintptr_t address) const
{
    return std::size_t((address >> 3) * 0x9E3779B97F4A7C15ull >> 32) & (_slots.size() - 1);
}

std::size_t AddressIndex::SlotOf(std::uintptr_t address) const
{
    if (_slots.empty())
        return 0;
    std::size_t mask = _slots.size() - 1;
    for (std::size_t i = Home(address);; i = (i + 1) & mask) {
        if (_slots[i].address == address)
            return i;
        if (_slots[i].address == kEmpty)
            return _slots.size();
    }
}

const std::size_t* AddressIndex::Find(const void* address) const
{
    std::size_t slot = SlotOf(reinterpret_cast<std::uintptr_t>(address));
    return slot < _slots.size() ? &_slots[slot].position : nullptr;
}

void AddressIndex::Set(const void* address, std::size_t position)
{
    auto key = reinterpret_cast<std::uintptr_t>(address);
    if (std::size_t slot = SlotOf(key); slot < _slots.size()) {
        _slots[slot].position = position;
        return;
    }
    if ((_live + _removed + 1) * 2 > _slots.size())
        Rebuild(_live + 1);
    std::size_t mask = _slots.size() - 1;
    std::size_t i = Home(key);
    while (_slots[i].address != kEmpty && _slots[i].address != kRemoved)
        i = (i + 1) & mask;
    if (_slots[i].address == kRemoved)
        --_removed;
    _slots[i] = { key, position };
    ++_live;
}

void AddressIndex::Erase(const void* address)
{
    std::size_t slot = SlotOf(reinterpret_cast<std::uintptr_t>(address));
    if (slot == _slots.size())
        return;
    _slots[slot].address = kRemoved;
    --_live;
    ++_removed;
}

void AddressIndex::Clear()
{
    _slots.clear();
    _live = 0;
    _removed = 0;
}

// A table of at least four times `entries` slots, holding the live entries only.
void AddressIndex::Rebuild(std::size_t entries)
{
    std::size_t capacity = 16;
    while (capacity < 4 * entries)
        capacity *= 2;
    std::vector<Slot> old = std::move(_slots);
    _slots.assign(capacity, Slot {});
    _live = 0;
    _removed = 0;
    for (const Slot& slot : old)
        if (slot.address != kEmpty && slot.address != kRemoved)
            Set(reinterpret_cast<const void*>(slot.address), slot.position);
}

} // namespace qx5
