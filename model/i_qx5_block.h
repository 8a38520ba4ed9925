#pragma once
// Role of a block: the root object of a block tree (or the ghost block that stands in for one).
#include "model/block_type_enum.h"

namespace qx5 {
class GameObject;
}
class I_QX5_BlockLayout;
class I_QX5_BlockSection;
class I_QX5_Drag;
class I_QX5_Instruction;

class I_QX5_Block {
public:
    virtual ~I_QX5_Block() = default;

    // The block object.
    [[nodiscard]] virtual qx5::GameObject& Transform() = 0;
    [[nodiscard]] virtual BlockTypeEnum Type() const = 0;
    virtual void SetType(BlockTypeEnum type) = 0;
    [[nodiscard]] virtual I_QX5_BlockLayout* Layout() = 0;
    [[nodiscard]] virtual I_QX5_Instruction* Instruction() = 0;
    // The section whose body (or header, for an operation) holds the block; none at top level.
    [[nodiscard]] virtual I_QX5_BlockSection* ParentSection() = 0;
    [[nodiscard]] virtual I_QX5_Drag* Drag() = 0;
    // Shows or hides the highlight that marks blocks of running stacks.
    virtual void SetShadowActive(bool value) = 0;
};
