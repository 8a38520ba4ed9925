#pragma once
// QX5_Op_BiggerThan: Either operand text: "1" when the left text has more characters; else
// "1" when left > right. "0" otherwise, also for not-a-number.
#include "instructions/qx5_operation_base.h"
#include "instructions/qx5_operation_rules.h"

class QX5_Op_BiggerThan final : public QX5_ValueOperation {
public:
    QX5_COMPONENT(QX5_Op_BiggerThan)

    [[nodiscard]] std::string Operation() override { return OperationValues().stringValue; }
    [[nodiscard]] QX5_InputValues OperationValues() override { return KeptResult(QX5_OperationRules::BiggerThan); }
};
