#pragma once
// Role of everything that can be picked up and dragged. The editor implements it.
#include "engine/math.h"
#include "engine/ref.h"

#include <vector>

namespace qx5 {
class GameObject;
}
class I_QX5_Block;

class I_QX5_Drag {
public:
    virtual ~I_QX5_Drag() = default;

    // The press landed on this draggable.
    virtual void OnPointerDown() = 0;
    // A secondary press or a long press on it.
    virtual void OnRightPointerDownOrHold() = 0;
    // The pointer moved while this is held (every such frame).
    virtual void OnDrag() = 0;
    // Released after having been dragged.
    virtual void OnPointerUp() = 0;
    [[nodiscard]] virtual qx5::GameObject& Transform() = 0;
    // Screen pixels: the world position of its rect, used for snapping.
    [[nodiscard]] virtual qx5::Vector2 RayPoint() = 0;
    // The block it moves, or none.
    [[nodiscard]] virtual I_QX5_Block* Block() = 0;
    // The block and every block nested in it, collected at the press; none before.
    [[nodiscard]] virtual const std::vector<qx5::Ref<I_QX5_Block>>* ChildBlocks() = 0;
};
