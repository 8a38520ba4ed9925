/*
 * Works out the end point from the target's present position and forward vector, so repeated calls
 * add up: from the origin facing +z, 3 asks for (0, 0, 3).
 */
#include "instructions/qx5_ins_move_forward.h"

#include "engine/game_object.h"
#include "instructions/qx5_input_reading.h"
#include "instructions/qx5_target_access.h"
#include "model/i_qx5_block_section_header_input.h"

void QX5_Ins_MoveForward::Function()
{
    I_QX5_BlockSectionHeaderInput& input = Section0Input(0);
    Remember(_input0, input);
    _value = input.FloatValue();
    qx5::GameObject& target = QX5_TargetAccess::Require(*this);
    QX5_TargetAccess::MoveTo(*this, target, target.Position() + target.Forward() * _value);
    ExecuteNextInstruction();
}
