#pragma once
// QX5_Op_Nand: "0" when both texts are true, else "1".
#include "instructions/qx5_operation_base.h"
#include "instructions/qx5_operation_rules.h"

class QX5_Op_Nand final : public QX5_LogicOperation {
public:
    QX5_COMPONENT(QX5_Op_Nand)

    [[nodiscard]] std::string Operation() override
    {
        ReadStrings();
        return QX5_OperationRules::Nand(_vs0, _vs1);
    }
};
