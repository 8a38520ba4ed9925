#pragma once
// QX5_Ins_AddVariable: adds input 1 to the variable chosen in input 0 and hands on in the same
// call. Two numbers give their formatted sum; if either is text, input 1's text is appended.
// A name not in the store counts as 0, so adding creates the variable.
#include "instructions/qx5_variable_instruction.h"
#include "model/qx5_input_values.h"

class QX5_Ins_AddVariable final : public QX5_VariableInstruction {
public:
    QX5_COMPONENT(QX5_Ins_AddVariable)

    void Function() override;

private:
    qx5::Ref<I_QX5_BlockSectionHeaderInput> _input0;
    qx5::Ref<I_QX5_BlockSectionHeaderInput> _input1;
    std::string _vs0;
    QX5_InputValues _v1;
    QX5_InputValues _varValues;
};
