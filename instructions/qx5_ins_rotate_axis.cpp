/*
 * Looks up a local axis by name and turns the target about it in a single call. Function reads
 * both inputs first and requires the target only if the angle is allowed; a refused turn skips
 * just the rotation, and the stack still goes on.
 */
#include "instructions/qx5_ins_rotate_axis.h"

#include "instructions/qx5_input_reading.h"
#include "instructions/qx5_target_access.h"
#include "model/i_qx5_block_section_header_input.h"

namespace {
struct AxisName {
    std::string_view name;
    qx5::Vector3 axis;
};
constexpr AxisName kAxes[] = {
    { "X axis", { 1, 0, 0 } },
    { "Y axis", { 0, 1, 0 } },
    { "Z axis", { 0, 0, 1 } },
};
} // namespace

qx5::Vector3 QX5_Ins_RotateAxis::AxisFromName(std::string_view name)
{
    // The match is exact, so "x axis" falls through to the y axis.
    for (const AxisName& entry : kAxes)
        if (entry.name == name)
            return entry.axis;
    return qx5::Vector3::Up();
}

void QX5_Ins_RotateAxis::Function()
{
    I_QX5_BlockSectionHeaderInput& axisInput = Section0Input(0);
    I_QX5_BlockSectionHeaderInput& angleInput = Section0Input(1);
    Remember(_input0, axisInput);
    Remember(_input1, angleInput);
    _axisString = axisInput.StringValue();
    float angleDegrees = angleInput.FloatValue();
    if (QX5_TargetAccess::MayTurn(*this, angleDegrees))
        QX5_TargetAccess::Require(*this).Rotate(AxisFromName(_axisString), angleDegrees, qx5::Space::Self);
    ExecuteNextInstruction();
}
