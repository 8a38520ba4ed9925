#pragma once
// Role of the scene's registry of drop spots (the drag-and-drop manager's spot list). Blocks
// and spots find it in the scene at creation; a scene without one has no drag and drop.
#include "engine/ref.h"

#include <vector>

class I_QX5_Spot;

class I_QX5_SpotsList {
public:
    virtual ~I_QX5_SpotsList() = default;

    // Appends the spot unless it is none or already listed.
    virtual void AddToSpotsList(I_QX5_Spot* spot) = 0;
    // Removes it if listed.
    virtual void RemoveFromSpotsList(I_QX5_Spot* spot) = 0;
    // Every registered spot, in registration order.
    [[nodiscard]] virtual const std::vector<qx5::Ref<I_QX5_Spot>>& SpotsList() = 0;
};
