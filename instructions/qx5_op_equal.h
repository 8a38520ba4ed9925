#pragma once
// QX5_Op_Equal: Either operand text: "1" when both texts have as many characters (the
// characters are not compared); else "1" when equal as floats. "0" otherwise.
#include "instructions/qx5_operation_base.h"
#include "instructions/qx5_operation_rules.h"

class QX5_Op_Equal final : public QX5_ValueOperation {
public:
    QX5_COMPONENT(QX5_Op_Equal)

    [[nodiscard]] std::string Operation() override { return OperationValues().stringValue; }
    [[nodiscard]] QX5_InputValues OperationValues() override { return KeptResult(QX5_OperationRules::Equal); }
};
