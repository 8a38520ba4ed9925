#pragma once
// QX5_Op_LessThan: Either operand text: "1" when the left text has fewer characters; else "1" when left < right.
#include "instructions/qx5_more_operation_rules.h"
#include "instructions/qx5_operation_base.h"

class QX5_Op_LessThan final : public QX5_ValueOperation {
public:
    QX5_COMPONENT(QX5_Op_LessThan)

    [[nodiscard]] std::string Operation() override { return OperationValues().stringValue; }
    [[nodiscard]] QX5_InputValues OperationValues() override { return KeptResult(QX5_MoreOperationRules::LessThan); }
};
