#pragma once
// QX5_Op_And: "1" when both texts are true (exactly "1" or "true"), else "0".
#include "instructions/qx5_operation_base.h"
#include "instructions/qx5_operation_rules.h"

class QX5_Op_And final : public QX5_LogicOperation {
public:
    QX5_COMPONENT(QX5_Op_And)

    [[nodiscard]] std::string Operation() override
    {
        ReadStrings();
        return QX5_OperationRules::And(_vs0, _vs1);
    }
};
