#pragma once
// AddressIndex: where each entry of a list sits, found by the entry's address. For lists that
// thousands of objects join and leave while a program loads or is cleared: one open-addressed
// table (no allocation per entry, 12 bytes a slot), at most three quarters full counting the
// slots of removed entries.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace qx5 {

class AddressIndex {
public:
    // The position kept for the address; none when it has none.
    [[nodiscard]] std::optional<std::size_t> Find(const void* address) const;
    // Keeps the position for the address, replacing any kept before.
    void Set(const void* address, std::size_t position);
    void Erase(const void* address);
    void Clear();

private:
    static constexpr std::uintptr_t kEmpty = 0;
    // A removed entry's slot: searches go on past it.
    static constexpr std::uintptr_t kRemoved = 1;

    [[nodiscard]] std::size_t Home(std::uintptr_t address) const;
    // The slot holding the address, or the end of the table.
    [[nodiscard]] std::size_t SlotOf(std::uintptr_t address) const;
    void Rebuild(std::size_t entries);

    std::vector<std::uintptr_t> _addresses;
    std::vector<std::uint32_t> _positions;
    std::size_t _live { 0 };
    std::size_t _removed { 0 };
};

} // namespace qx5
