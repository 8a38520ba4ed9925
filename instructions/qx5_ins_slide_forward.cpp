/*
 * Slides the target one unit at a time across many calls, with ResetRun restoring the start state
 * when a run ends, is stopped or becomes active again.
 */
#include "instructions/qx5_ins_slide_forward.h"

#include "engine/world.h"
#include "instructions/qx5_input_reading.h"
#include "instructions/qx5_target_access.h"
#include "model/i_qx5_block_section_header_input.h"

#include <cmath>

void QX5_Ins_SlideForward::ResetRun()
{
    _firstPlay = true;
    _timer = 0;
    _counter = 0;
}

void QX5_Ins_SlideForward::Function()
{
    qx5::GameObject& target = QX5_TargetAccess::Require(*this);
    if (_firstPlay) {
        I_QX5_BlockSectionHeaderInput& input = Section0Input(0);
        Remember(_input0, input);
        _value = input.FloatValue();
        _absValue = std::fabs(_value);
        _initialPosition = target.Position();
        _firstPlay = false;
    }
    if (_absValue <= float(_counter) || !QX5_TargetAccess::MayMoveBy(*this, _value)) {
        ExecuteNextInstruction();
        ResetRun();
        return;
    }
    if (_timer > 1) {
        ++_counter;
        _timer = 0;
        _firstPlay = true;
        return;
    }
    _timer += Owner().GetWorld()->DeltaTime() / kStepSeconds;
    // The quotient is only the sign: -2.5 / 2.5 gives -1, so the step aims one unit backwards. The
    // distance check above has already handed on for 0, which would otherwise divide by zero.
    qx5::Vector3 end = _initialPosition + target.Forward() * (_value / _absValue);
    QX5_TargetAccess::MoveTo(*this, target, qx5::Vector3::Lerp(_initialPosition, end, _timer));
}
