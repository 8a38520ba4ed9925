#pragma once
// QX5_Ins_RepeatUntil: runs its body while the condition is false, testing before every pass.
#include "runtime/qx5_instruction_base.h"

class QX5_Ins_RepeatUntil final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Ins_RepeatUntil)

    void Function() override;
};
