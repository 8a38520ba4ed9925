#pragma once
// QX5_Op_Nor: "0" when either text is true, else "1".
#include "instructions/qx5_operation_base.h"
#include "instructions/qx5_operation_rules.h"

class QX5_Op_Nor final : public QX5_LogicOperation {
public:
    QX5_COMPONENT(QX5_Op_Nor)

    [[nodiscard]] std::string Operation() override
    {
        ReadStrings();
        return QX5_OperationRules::Nor(_vs0, _vs1);
    }
};
