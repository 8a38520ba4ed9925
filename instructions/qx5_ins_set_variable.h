#pragma once
// QX5_Ins_SetVariable: stores input 1's text under the name chosen in input 0, then hands on
// in the same call.
#include "instructions/qx5_variable_instruction.h"

class QX5_Ins_SetVariable final : public QX5_VariableInstruction {
public:
    QX5_COMPONENT(QX5_Ins_SetVariable)

    void Function() override;
};
