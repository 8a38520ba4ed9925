/*
 * Reads the condition again at each call and keeps no state between passes, so there is nothing to
 * reset at Stop.
 */
#include "runtime/qx5_ins_repeat_until.h"

#include "model/i_qx5_block_section_header_input.h"
#include "runtime/qx5_truth_rule.h"

void QX5_Ins_RepeatUntil::Function()
{
    if (QX5_TruthRule::IsTrue(Section0Input(0).StringValue()))
        ExecuteNextInstruction();
    else
        ExecuteSection(0);
}
