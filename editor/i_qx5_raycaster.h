#pragma once
// Role of the editor's raycaster: what lies under a screen position, and which registered drop
// spot is closest to a dragged object. Positions are screen pixels, x right, y up.
#include "engine/math.h"

#include <functional>

namespace qx5 {
class GameObject;
}
class I_QX5_Drag;
class I_QX5_Spot;

class I_QX5_Raycaster {
public:
    virtual ~I_QX5_Raycaster() = default;

    // The nearest draggable at or above the front-most hit that has one; none when nothing is hit.
    [[nodiscard]] virtual I_QX5_Drag* GetDragAtPosition(qx5::Vector2 position) = 0;
    // The spot on the first active hit object that carries one itself; none otherwise.
    [[nodiscard]] virtual I_QX5_Spot* GetSpotAtPosition(qx5::Vector2 position) = 0;
    // The same, passing over hits on `behind` and its descendants: what is dragged lies in front
    // of the pointer, and a drop asks what is under it.
    [[nodiscard]] virtual I_QX5_Spot* GetSpotAtPositionBehind(qx5::Vector2 position, const qx5::GameObject& behind) = 0;
    // The closest body spot, or outer-area spot of a nested block, within maxDistance pixels.
    [[nodiscard]] virtual I_QX5_Spot* FindClosestSpotForBlock(I_QX5_Drag& drag, float maxDistance) = 0;

    // The closest spot of kind T within maxDistance pixels (the input spot, for operations).
    template<class T>
    [[nodiscard]] I_QX5_Spot* FindClosestSpotOfType(I_QX5_Drag& drag, float maxDistance)
    {
        return FindClosestSpotMatching(drag, maxDistance, [](I_QX5_Spot& spot) { return dynamic_cast<T*>(&spot) != nullptr; });
    }

    // The scan behind FindClosestSpotOfType, with the kind test as a predicate.
    [[nodiscard]] virtual I_QX5_Spot* FindClosestSpotMatching(I_QX5_Drag& drag, float maxDistance,
        const std::function<bool(I_QX5_Spot&)>& isCandidate) = 0;
};
