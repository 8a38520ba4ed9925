#pragma once
// Role of a section header: the row of labels and inputs.
#include "engine/math.h"
#include "engine/ref.h"

#include <vector>

namespace qx5 {
class Shadow;
}
class I_QX5_BlockSectionHeaderInput;
class I_QX5_BlockSectionHeaderItem;

class I_QX5_BlockSectionHeader {
public:
    virtual ~I_QX5_BlockSectionHeader() = default;

    // Active items (labels and inputs), in child order, as of the last refresh.
    [[nodiscard]] virtual const std::vector<qx5::Ref<I_QX5_BlockSectionHeaderItem>>& ItemsArray() const = 0;
    // Active inputs, in child order, as of the last refresh: what instructions read by position.
    [[nodiscard]] virtual const std::vector<qx5::Ref<I_QX5_BlockSectionHeaderInput>>& InputsArray() const = 0;
    // Size of the header's rect, canvas units.
    [[nodiscard]] virtual qx5::Vector2 Size() = 0;
    // The highlight of the header image, created on first request.
    [[nodiscard]] virtual qx5::Shadow& Shadow() = 0;
    virtual void UpdateLayout() = 0;
    virtual void UpdateItemsArray() = 0;
    virtual void UpdateInputsArray() = 0;
};
