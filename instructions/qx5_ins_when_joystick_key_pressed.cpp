/*
 * Polls the joystick choice each frame and activates the stack while the button is held; releasing
 * it deactivates nothing here.
 */
#include "instructions/qx5_ins_when_joystick_key_pressed.h"

#include "runtime/i_qx5_blocks_stack.h"

void QX5_Ins_WhenJoystickKeyPressed::OnFrame()
{
    I_QX5_BlocksStack* stack = BlocksStack();
    if (stack && _choice.IsPressed())
        stack->SetIsActive(true);
}

void QX5_Ins_WhenJoystickKeyPressed::RemapReferences(const qx5::CloneMap& map)
{
    QX5_InstructionBase::RemapReferences(map);
    _choice.RemapReferences(map);
}
