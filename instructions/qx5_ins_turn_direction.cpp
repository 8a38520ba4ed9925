/*
 * Matches the input's text against a two-entry table and applies that entry's angle as a single
 * rotation.
 */
#include "instructions/qx5_ins_turn_direction.h"

#include "instructions/qx5_input_reading.h"
#include "instructions/qx5_target_access.h"
#include "model/i_qx5_block_section_header_input.h"

namespace {
struct Turn {
    const char* name;
    float angleDegrees;
};
constexpr Turn kTurns[] = { { "Left", -90.0f }, { "Right", 90.0f } };
} // namespace

void QX5_Ins_TurnDirection::Function()
{
    I_QX5_BlockSectionHeaderInput& input = Section0Input(0);
    Remember(_input0, input);
    _value = input.StringValue();
    qx5::GameObject& target = QX5_TargetAccess::Require(*this);
    // There is no break, but the names differ, so at most one turn is applied per call.
    for (const Turn& turn : kTurns)
        if (_value == turn.name)
            target.Rotate(_axis, turn.angleDegrees, qx5::Space::Self);
    ExecuteNextInstruction();
}
