#pragma once
// I_QX5_Instruction: what a block does. Every block object carries exactly one.
//
// Statement blocks do their work in Function() and then hand control on (see
// QX5_InstructionBase); value blocks compute a text in Operation().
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
    // The instruction's work for one call, ending with at most one hand-over.
    virtual void Function() = 0;
};
