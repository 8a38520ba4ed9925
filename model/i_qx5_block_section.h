#pragma once
// Role of a block section: a header and, for sections that hold nested blocks, a body.
#include "engine/math.h"

namespace qx5 {
class RectTransform;
}
class I_QX5_Block;
class I_QX5_BlockSectionBody;
class I_QX5_BlockSectionHeader;

class I_QX5_BlockSection {
public:
    virtual ~I_QX5_BlockSection() = default;

    [[nodiscard]] virtual qx5::RectTransform* RectTransform() = 0;
    [[nodiscard]] virtual I_QX5_BlockSectionHeader* Header() = 0;
    // None for a section without nested blocks.
    [[nodiscard]] virtual I_QX5_BlockSectionBody* Body() = 0;
    // Width and height in canvas units.
    [[nodiscard]] virtual qx5::Vector2 Size() = 0;
    // The owning block.
    [[nodiscard]] virtual I_QX5_Block* Block() = 0;
    // Never implemented: sections are resolved at creation.
    virtual void Initialize() = 0;
    virtual void UpdateLayout() = 0;
};
