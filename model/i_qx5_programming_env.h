#pragma once
// Role of a programming environment: the canvas that holds top-level blocks and names the
// object its stacks drive.
#include "engine/ref.h"

#include <vector>

namespace qx5 {
class GameObject;
}
class I_QX5_Block;
class I_QX5_TargetObject;

class I_QX5_ProgrammingEnv {
public:
    virtual ~I_QX5_ProgrammingEnv() = default;

    // The environment object; top-level blocks are its children.
    [[nodiscard]] virtual qx5::GameObject& Transform() = 0;
    // Active top-level blocks in child order, as of the last UpdateBlocksList.
    [[nodiscard]] virtual const std::vector<qx5::Ref<I_QX5_Block>>& BlocksList() const = 0;
    [[nodiscard]] virtual I_QX5_TargetObject* TargetObject() = 0;
    virtual void UpdateBlocksList() = 0;
    // Destroys every active top-level block (at the end of the frame).
    virtual void ClearBlocks() = 0;
};
