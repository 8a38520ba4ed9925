#pragma once
// QX5_Ins_WhenPlayClicked: the trigger that starts its stack when Play is pressed.
#include "runtime/qx5_instruction_base.h"

class QX5_Ins_WhenPlayClicked final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Ins_WhenPlayClicked)

    // Enters the stack's first body (index 1).
    void Function() override { ExecuteSection(0); }

protected:
    // Starts the stack; a stack that is already running goes on from where it is.
    void OnButtonPlay() override;
};
