/*
 * Counts passes up to the input: with 2, the calls at counter 0 and 1 enter the body, the third
 * resets and leaves.
 */
#include "runtime/qx5_ins_repeat.h"

#include "model/i_qx5_block_section_header_input.h"

void QX5_Ins_Repeat::Function()
{
    float times = Section0Input(0).FloatValue();
    if (times == float(_counter)) {
        _counter = 0;
        ExecuteNextInstruction();
        return;
    }
    ++_counter;
    ExecuteSection(0);
}
