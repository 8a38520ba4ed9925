#pragma once
// QX5_Ins_IfElse: runs its first body when the condition is true, its second otherwise.
//
// Entries in the stack: the block, body 0, closing entry, body 1, closing entry. Whichever
// closing entry is reached leaves the block, so the first body never falls into the second.
#include "runtime/qx5_instruction_base.h"

class QX5_Ins_IfElse final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Ins_IfElse)

    void Function() override;
    void OnStackActive() override { _isFirstPlay = true; }

protected:
    void OnButtonStop() override { _isFirstPlay = true; }

private:
    bool _isFirstPlay { true };
};
