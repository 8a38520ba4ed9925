#pragma once
// QX5_Op_Xnor: "1" when both texts are true or both are false, else "0".
#include "instructions/qx5_operation_base.h"
#include "instructions/qx5_operation_rules.h"

class QX5_Op_Xnor final : public QX5_LogicOperation {
public:
    QX5_COMPONENT(QX5_Op_Xnor)

    [[nodiscard]] std::string Operation() override
    {
        ReadStrings();
        return QX5_OperationRules::Xnor(_vs0, _vs1);
    }
};
