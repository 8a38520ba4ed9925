#pragma once
// QX5_Ins_MoveForward: moves the target along its forward direction by input 0 (world units;
// negative moves backwards) and hands on in the same call.
#include "runtime/qx5_instruction_base.h"

class QX5_Ins_MoveForward final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Ins_MoveForward)

    void Function() override;

private:
    qx5::Ref<I_QX5_BlockSectionHeaderInput> _input0;
    float _value { 0 };
};
