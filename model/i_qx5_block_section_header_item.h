#pragma once
// Role of anything in a header row: labels, inputs and dropped operation blocks.
#include "engine/math.h"

namespace qx5 {
class GameObject;
}

class I_QX5_BlockSectionHeaderItem {
public:
    virtual ~I_QX5_BlockSectionHeaderItem() = default;

    // The item's object (a child of the header).
    [[nodiscard]] virtual qx5::GameObject& Transform() = 0;
    // Size of the item's rect, canvas units; the header layout adds them up.
    [[nodiscard]] virtual qx5::Vector2 Size() = 0;
};
