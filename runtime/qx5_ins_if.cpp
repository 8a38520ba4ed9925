#include "runtime/qx5_ins_if.h"

#include "model/i_qx5_block_section_header_input.h"
#include "runtime/qx5_truth_rule.h"

void QX5_Ins_If::Function()
{
    // State first: the body's chain comes back here through the closing entry before
    // ExecuteSection returns.
    if (_isFirstPlay && QX5_TruthRule::IsTrue(Section0Input(0).StringValue())) {
        _isFirstPlay = false;
        ExecuteSection(0);
        return;
    }
    _isFirstPlay = true;
    ExecuteNextInstruction();
}
