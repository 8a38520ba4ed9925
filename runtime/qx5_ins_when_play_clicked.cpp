/*
 * Activates the stack on Play; without a stack, Play does nothing.
 */
#include "runtime/qx5_ins_when_play_clicked.h"

#include "runtime/i_qx5_blocks_stack.h"

void QX5_Ins_WhenPlayClicked::OnButtonPlay()
{
    if (I_QX5_BlocksStack* stack = BlocksStack())
        stack->SetIsActive(true);
}
