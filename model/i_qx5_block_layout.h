#pragma once
// Role of the layout on a block object: its sections and its size.
#include "engine/math.h"
#include "engine/ref.h"

#include <vector>

namespace qx5 {
class RectTransform;
}
class I_QX5_BlockSection;

class I_QX5_BlockLayout {
public:
    virtual ~I_QX5_BlockLayout() = default;

    // The block object's rect.
    [[nodiscard]] virtual qx5::RectTransform* RectTransform() = 0;
    virtual void SetRectTransform(qx5::RectTransform* rectTransform) = 0;
    // Direct children of the block object that carry a section, in child order.
    [[nodiscard]] virtual const std::vector<qx5::Ref<I_QX5_BlockSection>>& SectionsArray() const = 0;
    [[nodiscard]] virtual qx5::Color Color() const = 0;
    virtual void SetColor(qx5::Color color) = 0;
    // Width and height in canvas units.
    [[nodiscard]] virtual qx5::Vector2 Size() = 0;
    virtual void UpdateLayout() = 0;
};
