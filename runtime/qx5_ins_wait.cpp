/*
 * Spends one frame's time per call: 0.05 s at 0.02 s frames takes three subtracting calls, and the
 * fourth hands on.
 */
#include "runtime/qx5_ins_wait.h"

#include "engine/world.h"
#include "model/i_qx5_block_section_header_input.h"

void QX5_Ins_Wait::Function()
{
    if (_firstPlay) {
        _counter = Section0Input(0).FloatValue();
        _firstPlay = false;
    }
    if (_counter > 0) {
        // The first call already counts its own frame.
        _counter -= qx5::World::Current().DeltaTime();
        return;
    }
    _counter = 0;
    ExecuteNextInstruction();
    // Makes the next call read the seconds afresh.
    _firstPlay = true;
}
