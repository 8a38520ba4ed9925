#pragma once
// QX5_Op_Multiply: a text and a number: the text repeated (count truncated toward zero, capped
// at QX5_OperationRules::RepeatCapCharacters characters); else the formatted product, so two
// texts give "0".
#include "instructions/qx5_operation_base.h"
#include "instructions/qx5_operation_rules.h"

class QX5_Op_Multiply final : public QX5_ValueOperation {
public:
    QX5_COMPONENT(QX5_Op_Multiply)

    [[nodiscard]] std::string Operation() override { return OperationValues().stringValue; }
    [[nodiscard]] QX5_InputValues OperationValues() override { return KeptResult(QX5_OperationRules::Multiply); }
};
