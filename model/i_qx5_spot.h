#pragma once
// Role of a drop spot: a place where a dragged object can land. The editor implements it.
#include "engine/math.h"

#include <cstdint>

namespace qx5 {
class GameObject;
}
class I_QX5_Block;

class I_QX5_Spot {
public:
    virtual ~I_QX5_Spot() = default;

    [[nodiscard]] virtual qx5::GameObject& Transform() = 0;
    // Screen pixels; what distance tests measure against. Follows the transforms and the tree
    // alone: the spot registry reads it again only after one of them changed.
    [[nodiscard]] virtual qx5::Vector2 DropPosition() = 0;
    // The block the spot belongs to, or none.
    [[nodiscard]] virtual I_QX5_Block* Block() = 0;

    // Where the spot sits in one spot list (the list's identity and the position), so that list
    // tells "already listed?" with one comparison. Only that list reads or writes it; it is free
    // once that list is deleted. A copy is in no list, so it starts free (and assigning one
    // changes nothing: set the fields).
    struct ListPlace {
        ListPlace() = default;
        ListPlace(const ListPlace&) { }
        ListPlace& operator=(const ListPlace&) { return *this; }

        std::uint32_t listIndex { 0 };
        std::uint32_t listGeneration { 0 };
        std::uint32_t position { 0 };
    };
    ListPlace listPlace;
};
