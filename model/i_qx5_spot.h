#pragma once
// Role of a drop spot: a place where a dragged object can land. The editor implements it.
#include "engine/math.h"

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
};
