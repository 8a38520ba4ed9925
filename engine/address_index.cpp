/*
 * Hash table with linear probing, kept in two parallel arrays of addresses and positions.
 * Look-ups, replacements and removals go through SlotOf, which walks from an address's home slot
 * to a match or an empty slot. Adding counts removed slots as used and rebuilds the table before
 * it gets too full, which also guarantees that each walk ends.
 */
#include "address_index.h"

#include "failure.h"

namespace qx5 {

std::size_t AddressIndex::Home(std::uintptr_t address) const
{
    // Drops the three low bits, which are zero for 8-byte aligned objects, and takes the product's
    // upper half. The mask works only because the capacity is a power of two.
    return std::size_t((address >> 3) * 0x9E3779B97F4A7C15ull >> 32) & (_addresses.size() - 1);
}

std::size_t AddressIndex::SlotOf(std::uintptr_t address) const
{
    if (_addresses.empty())
        return 0;
    std::size_t mask = _addresses.size() - 1;
    for (std::size_t i = Home(address);; i = (i + 1) & mask) {
        if (_addresses[i] == address)
            return i;
        if (_addresses[i] == kEmpty)
            return _addresses.size();
    }
}

std::optional<std::size_t> AddressIndex::Find(const void* address) const
{
    std::size_t slot = SlotOf(reinterpret_cast<std::uintptr_t>(address));
    if (slot == _addresses.size())
        return std::nullopt;
    return _positions[slot];
}

void AddressIndex::Set(const void* address, std::size_t position)
{
    if (position > UINT32_MAX)
        throw EngineFailure("an address index keeps positions below 2^32");
    auto key = reinterpret_cast<std::uintptr_t>(address);
    if (std::size_t slot = SlotOf(key); slot < _addresses.size()) {
        _positions[slot] = std::uint32_t(position);
        return;
    }
    // With 16 slots the 13th used one triggers this: 13 * 4 = 52 is more than 48. An empty table
    // also gets its first slots here.
    if ((_live + _removed + 1) * 4 > _addresses.size() * 3)
        Rebuild(_live + 1);
    std::size_t mask = _addresses.size() - 1;
    std::size_t i = Home(key);
    // SlotOf has shown the address is absent, so the first removed slot can be reused without
    // creating a duplicate.
    while (_addresses[i] != kEmpty && _addresses[i] != kRemoved)
        i = (i + 1) & mask;
    if (_addresses[i] == kRemoved)
        --_removed;
    _addresses[i] = key;
    _positions[i] = std::uint32_t(position);
    ++_live;
}

void AddressIndex::Erase(const void* address)
{
    std::size_t slot = SlotOf(reinterpret_cast<std::uintptr_t>(address));
    if (slot == _addresses.size())
        return;
    // Marking it empty would cut off entries that were placed further along the same walk.
    _addresses[slot] = kRemoved;
    --_live;
    ++_removed;
}

void AddressIndex::Clear()
{
    _addresses.clear();
    _positions.clear();
    _live = 0;
    _removed = 0;
}

// A table at most half full with `entries`, holding the live entries only.
void AddressIndex::Rebuild(std::size_t entries)
{
    std::size_t capacity = 16;
    while (capacity < 2 * entries)
        capacity *= 2;
    std::vector<std::uintptr_t> addresses = std::move(_addresses);
    std::vector<std::uint32_t> positions = std::move(_positions);
    _addresses.assign(capacity, kEmpty);
    _positions.assign(capacity, 0);
    _live = 0;
    _removed = 0;
    // Set cannot rebuild again in here, as the new table has room for twice the entries.
    for (std::size_t i = 0; i < addresses.size(); ++i)
        if (addresses[i] != kEmpty && addresses[i] != kRemoved)
            Set(reinterpret_cast<const void*>(addresses[i]), positions[i]);
}

} // namespace qx5
