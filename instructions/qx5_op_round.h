#pragma once
// QX5_Op_Round: the nearest whole number of its one input; halves round away from zero.
#include "instructions/qx5_input_reading.h"
#include "instructions/qx5_more_operation_rules.h"
#include "instructions/qx5_operation_base.h"

class QX5_Op_Round final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Op_Round)

    [[nodiscard]] std::string Operation() override
    {
        I_QX5_BlockSectionHeaderInput& input0 = Section0Input(0);
        Remember(_input0, input0);
        _v0 = input0.ReadValuesOnce();
        return QX5_MoreOperationRules::Round(_v0);
    }

private:
    qx5::Ref<I_QX5_BlockSectionHeaderInput> _input0;
    QX5_InputValues _v0;
};
