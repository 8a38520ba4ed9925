#pragma once
// QX5_Op_Random: Either operand text: "0"; else a uniform number on the closed interval
// between the operands, in either order (qx5::Random, so a seed makes runs repeatable).
#include "instructions/qx5_operation_base.h"
#include "instructions/qx5_operation_rules.h"

class QX5_Op_Random final : public QX5_ValueOperation {
public:
    QX5_COMPONENT(QX5_Op_Random)

    [[nodiscard]] std::string Operation() override
    {
        ReadValues();
        return QX5_OperationRules::Random(_v0, _v1);
    }
};
