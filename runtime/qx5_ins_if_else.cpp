/*
 * Chooses a body on the first call and leaves on the next; the flag flips before the jump, as the
 * body's chain may return here first.
 */
#include "runtime/qx5_ins_if_else.h"

#include "model/i_qx5_block_section_header_input.h"
#include "runtime/qx5_truth_rule.h"

void QX5_Ins_IfElse::Function()
{
    if (_isFirstPlay) {
        bool condition = QX5_TruthRule::IsTrueAnyCase(Section0Input(0).StringValue());
        _isFirstPlay = false;
        ExecuteSection(condition ? 0 : 1);
        return;
    }
    _isFirstPlay = true;
    ExecuteNextInstruction();
}
