#pragma once
// QX5_Op_Sum: Either operand text: the texts joined, left first; else the formatted sum.
#include "instructions/qx5_operation_base.h"
#include "instructions/qx5_operation_rules.h"

class QX5_Op_Sum final : public QX5_ValueOperation {
public:
    QX5_COMPONENT(QX5_Op_Sum)

    [[nodiscard]] std::string Operation() override { return OperationValues().stringValue; }
    [[nodiscard]] QX5_InputValues OperationValues() override { return KeptResult(QX5_OperationRules::Sum); }
};
