#pragma once
// QX5_Ins_RepeatForever: enters its body at every call; a break, Stop or disabling the stack
// ends it.
#include "runtime/qx5_instruction_base.h"

class QX5_Ins_RepeatForever final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Ins_RepeatForever)

    void Function() override { ExecuteSection(0); }
};
