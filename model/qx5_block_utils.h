#pragma once
// QX5_BlockUtils: static queries and operations on block trees.
#include "model/block_type_enum.h"

class I_QX5_Instruction;

class QX5_BlockUtils {
public:
    QX5_BlockUtils() = delete;

    // The instruction of the nearest enclosing block of blockType, walking up through bodies
    // only; none at a top-level block or when the walk reaches a header. Throws
    // MissingReference when the block's object has no parent.
    [[nodiscard]] static I_QX5_Instruction* GetParentInstructionOfType(I_QX5_Instruction* thisInstruction, BlockTypeEnum blockType);
};
