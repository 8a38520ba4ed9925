#pragma once
// QX5_Op_Or: "1" when either text is true, else "0".
#include "instructions/qx5_operation_base.h"
#include "instructions/qx5_operation_rules.h"

class QX5_Op_Or final : public QX5_LogicOperation {
public:
    QX5_COMPONENT(QX5_Op_Or)

    [[nodiscard]] std::string Operation() override
    {
        ReadStrings();
        return QX5_OperationRules::Or(_vs0, _vs1);
    }
};
