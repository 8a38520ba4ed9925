#pragma once
// QX5_Ins_TranslateToPosition: puts the target at (input 0, input 1, input 2), world units.
#include "runtime/qx5_instruction_base.h"

class QX5_Ins_TranslateToPosition final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Ins_TranslateToPosition)

    void Function() override;

private:
    qx5::Ref<I_QX5_BlockSectionHeaderInput> _input0;
    qx5::Ref<I_QX5_BlockSectionHeaderInput> _input1;
    qx5::Ref<I_QX5_BlockSectionHeaderInput> _input2;
};
