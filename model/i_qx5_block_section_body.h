#pragma once
// Role of a section body: the nested blocks of a section, top to bottom.
#include "engine/math.h"
#include "engine/ref.h"

#include <vector>

namespace qx5 {
class RectTransform;
class Shadow;
}
class I_QX5_Block;
class I_QX5_BlockSection;
class I_QX5_Spot;

class I_QX5_BlockSectionBody {
public:
    virtual ~I_QX5_BlockSectionBody() = default;

    [[nodiscard]] virtual qx5::RectTransform* RectTransform() = 0;
    // Size of the body's rect, canvas units.
    [[nodiscard]] virtual qx5::Vector2 Size() = 0;
    // The nested blocks as of the last UpdateChildBlocksList.
    [[nodiscard]] virtual const std::vector<qx5::Ref<I_QX5_Block>>& ChildBlocksArray() const = 0;
    // The drop spot on the body object.
    [[nodiscard]] virtual I_QX5_Spot* Spot() = 0;
    virtual void SetSpot(I_QX5_Spot* spot) = 0;
    [[nodiscard]] virtual I_QX5_BlockSection* BlockSection() = 0;
    [[nodiscard]] virtual int ChildBlocksCount() const = 0;
    // The highlight of the body image, created on first request.
    [[nodiscard]] virtual qx5::Shadow& Shadow() = 0;
    virtual void UpdateChildBlocksList() = 0;
    virtual void UpdateLayout() = 0;
};
