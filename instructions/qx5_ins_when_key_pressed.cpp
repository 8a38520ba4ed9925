/*
 * Asks the world's input for the chosen key's state and, while the key is held, activates the
 * block's stack; a missing stack skips the check.
 */
#include "instructions/qx5_ins_when_key_pressed.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/world.h"
#include "runtime/i_qx5_blocks_stack.h"

void QX5_Ins_WhenKeyPressed::OnFrame()
{
    I_QX5_BlocksStack* stack = BlocksStack();
    if (stack && Owner().GetWorld()->GetInput().GetKey(_choice.Key()))
        stack->SetIsActive(true);
}

void QX5_Ins_WhenKeyPressed::RemapReferences(const qx5::CloneMap& map)
{
    QX5_InstructionBase::RemapReferences(map);
    _choice.RemapReferences(map);
}
