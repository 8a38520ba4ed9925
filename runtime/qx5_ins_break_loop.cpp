/*
 * Hands on from the loop's own last location, skipping the rest of its body; a loop destroyed
 * since the lookup counts as none.
 */
#include "runtime/qx5_ins_break_loop.h"

#include "model/qx5_block_utils.h"

void QX5_Ins_BreakLoop::Function()
{
    if (I_QX5_Instruction* loop = _parentLoopInstruction.Get())
        loop->InstructionBase()->ExecuteNextInstruction();
    else
        ExecuteNextInstruction();
}

void QX5_Ins_BreakLoop::FindParentLoop()
{
    _parentLoopInstruction.Reset(QX5_BlockUtils::GetParentInstructionOfType(this, BlockTypeEnum::loop));
}
