#pragma once
// QX5_Ins_RotateAxis: rotates the target by input 1 (degrees) about the axis named by input 0
// ("X axis", "Y axis", "Z axis"; any other text means y), in its own frame.
#include "engine/math.h"
#include "runtime/qx5_instruction_base.h"

#include <string>
#include <string_view>

class QX5_Ins_RotateAxis final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Ins_RotateAxis)

    void Function() override;

    // The local axis an axis name stands for.
    [[nodiscard]] static qx5::Vector3 AxisFromName(std::string_view name);

private:
    qx5::Ref<I_QX5_BlockSectionHeaderInput> _input0;
    std::string _axisString;
    qx5::Ref<I_QX5_BlockSectionHeaderInput> _input1;
};
