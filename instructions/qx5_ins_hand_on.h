#pragma once
// QX5_Ins_HandOn: stands in for a custom block's instruction whose class is not compiled in,
// so the block still shows, saves, loads and runs: it hands on past itself at once (nested
// blocks of its bodies are skipped) and a value block gives the empty text.
#include "runtime/qx5_instruction_base.h"

class QX5_Ins_HandOn final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Ins_HandOn)

    void Function() override { ExecuteNextInstruction(); }
};
