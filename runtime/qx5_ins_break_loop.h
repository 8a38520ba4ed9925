#pragma once
// QX5_Ins_BreakLoop: leaves the nearest enclosing loop as if it had ended; outside any loop it
// does nothing.
//
// The loop is looked up when the stack becomes active and at Stop, not per call, so a break
// moved into another loop while the stack runs keeps the old loop until then.
#include "runtime/qx5_instruction_base.h"

class QX5_Ins_BreakLoop final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Ins_BreakLoop)

    void Function() override;
    void OnStackActive() override { FindParentLoop(); }

protected:
    void OnButtonStop() override { FindParentLoop(); }

private:
    void FindParentLoop();

    qx5::Ref<I_QX5_Instruction> _parentLoopInstruction;
};
