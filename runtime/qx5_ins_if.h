#pragma once
// QX5_Ins_If: runs its body once when the condition is true.
//
// It occurs twice in the stack: where it starts and as the closing entry after its body.
// _isFirstPlay tells the two apart: true while waiting, false while inside the body.
#include "runtime/qx5_instruction_base.h"

class QX5_Ins_If final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Ins_If)

    void Function() override;
    void OnStackActive() override { _isFirstPlay = true; }

protected:
    void OnButtonStop() override { _isFirstPlay = true; }

private:
    bool _isFirstPlay { true };
};
