#pragma once
// AddressIndex: where each entry of a list sits, found by the entry's address. For lists that
// thousands of objects join and leave while a program loads or is cleared: one open-addressed
// table (no allocation per entry), at most half full counting the slots of removed entries.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qx5 {

class AddressIndex {
public:
    // The position kept for the address; none when it has none.
    [[nodiscard]] const std::size_t* Find(const void* address) const;
    // Keeps the position for the address, replacing any kept before.
    void Set(const void* address, std::size_t position);
    void Erase(const void* address);
    void Clear();

private:
    struct Slot {
        std::uintptr_t address { kEmpty };
        std::size_t position { 0 };
    };
    static constexpr std::uintptr_t kEmpty = 0;
    // A removed entry's slot: searches go on past it.
    static constexpr std::uintptr_t kRemoved = 1;

    [[nodiscard]] std::size_t Home(std::uintptr_t address) const;
    // The slot holding the address, or the end of the table.
    [[nodiscard]] std::size_t SlotOf(std::uintptr_t address) const;
    void Rebuild(std::size_t capacity);

    std::vector<Slot> _slots;
    std::size_t _live { 0 };
    std::size_t _removed { 0 };
};

} // namespace qx5
