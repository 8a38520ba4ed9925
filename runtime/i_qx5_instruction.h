#pragma once
// I_QX5_Instruction: what a block does. Every block object carries exactly one.
//
// Statement blocks do their work in Function() and then hand control on (see
// QX5_InstructionBase); value blocks compute a text in Operation().
#include "model/qx5_input_values.h"

#include <string>

class I_QX5_InstructionBase;

class I_QX5_Instruction {
public:
    virtual ~I_QX5_Instruction() = default;

    // The shared base of this instruction (links to block, stack, target, jump targets).
    [[nodiscard]] virtual I_QX5_InstructionBase* InstructionBase() = 0;
    // True for instructions that run across frames: nothing chains into them, the stack calls
    // them at each of its turns until they hand on.
    [[nodiscard]] virtual bool ExecuteInUpdate() const = 0;
    // The value of a value block, as text; the empty text for statement blocks.
    [[nodiscard]] virtual std::string Operation() = 0;
    // One run of Operation() with its text read by the number rule. A value block may give the
    // same values without reading its text back each time.
    [[nodiscard]] virtual QX5_InputValues OperationValues() { return QX5_InputValues(Operation()); }
    // The instruction's work for one call, ending with at most one hand-over.
    virtual void Function() = 0;
};
