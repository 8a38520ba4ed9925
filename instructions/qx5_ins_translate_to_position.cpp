/*
 * Sets an absolute position in a single call, so repeating it with the same inputs asks for the
 * same place; the target's present position and heading play no part.
 */
#include "instructions/qx5_ins_translate_to_position.h"

#include "instructions/qx5_input_reading.h"
#include "instructions/qx5_target_access.h"
#include "model/i_qx5_block_section_header_input.h"

void QX5_Ins_TranslateToPosition::Function()
{
    I_QX5_BlockSectionHeaderInput& x = Section0Input(0);
    I_QX5_BlockSectionHeaderInput& y = Section0Input(1);
    I_QX5_BlockSectionHeaderInput& z = Section0Input(2);
    Remember(_input0, x);
    Remember(_input1, y);
    Remember(_input2, z);
    QX5_TargetAccess::MoveTo(*this, QX5_TargetAccess::Require(*this), { x.FloatValue(), y.FloatValue(), z.FloatValue() });
    ExecuteNextInstruction();
}
