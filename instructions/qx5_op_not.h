#pragma once
// QX5_Op_Not: in this order: a true text gives "0"; exactly "0" or "false" gives "1"; other
// text comes back reversed; a number comes back negated ("1.0" is a number, so it gives "-1").
#include "instructions/qx5_input_reading.h"
#include "instructions/qx5_operation_base.h"
#include "instructions/qx5_operation_rules.h"

class QX5_Op_Not final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Op_Not)

    [[nodiscard]] std::string Operation() override
    {
        I_QX5_BlockSectionHeaderInput& input0 = Section0Input(0);
        Remember(_input0, input0);
        _v0 = input0.ReadValuesOnce();
        return QX5_OperationRules::Not(_v0);
    }

private:
    qx5::Ref<I_QX5_BlockSectionHeaderInput> _input0;
    QX5_InputValues _v0;
};
