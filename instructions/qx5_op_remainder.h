#pragma once
// QX5_Op_Remainder: a mod b with the sign of b; "0" when b is 0.
#include "instructions/qx5_more_operation_rules.h"
#include "instructions/qx5_operation_base.h"

class QX5_Op_Remainder final : public QX5_ValueOperation {
public:
    QX5_COMPONENT(QX5_Op_Remainder)

    [[nodiscard]] std::string Operation() override { return OperationValues().stringValue; }
    [[nodiscard]] QX5_InputValues OperationValues() override { return KeptResult(QX5_MoreOperationRules::Remainder); }
};
