#pragma once
// QX5_Op_Xor: "1" when exactly one text is true, else "0".
#include "instructions/qx5_operation_base.h"
#include "instructions/qx5_operation_rules.h"

class QX5_Op_Xor final : public QX5_LogicOperation {
public:
    QX5_COMPONENT(QX5_Op_Xor)

    [[nodiscard]] std::string Operation() override
    {
        ReadStrings();
        return QX5_OperationRules::Xor(_vs0, _vs1);
    }
};
