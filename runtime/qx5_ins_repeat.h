#pragma once
// QX5_Ins_Repeat: runs its body a number of times, read afresh at every pass.
//
// The count is compared for equality, so a fraction or a negative count never ends the loop:
// only Stop or a break does (the overflow guard keeps each frame bounded).
#include "runtime/qx5_instruction_base.h"

class QX5_Ins_Repeat final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Ins_Repeat)

    void Function() override;
    void OnStackActive() override { _counter = 0; }

    // Passes begun so far in the current run of the loop.
    [[nodiscard]] int Counter() const { return _counter; }

protected:
    void OnButtonStop() override { _counter = 0; }

private:
    int _counter { 0 };
};
