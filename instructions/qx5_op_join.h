/*
 * Joins both inputs' texts through KeptResult, which rebuilds the result only when an input reads
 * differently.
 */
#pragma once
// QX5_Op_Join: the two texts one after the other.
#include "instructions/qx5_more_operation_rules.h"
#include "instructions/qx5_operation_base.h"

class QX5_Op_Join final : public QX5_ValueOperation {
public:
    QX5_COMPONENT(QX5_Op_Join)

    [[nodiscard]] std::string Operation() override { return OperationValues().stringValue; }
    // The joined text is read by the number rule again, so "1" and "2" give the number 12.
    [[nodiscard]] QX5_InputValues OperationValues() override { return KeptResult(QX5_MoreOperationRules::Join); }
};
