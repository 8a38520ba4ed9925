#pragma once
// I_QX5_InstructionBase: the links and the hand-over protocol shared by every instruction.
#include "engine/ref.h"

#include <span>
#include <vector>

class I_QX5_Instruction;
class I_QX5_Block;
class I_QX5_BlocksStack;
class I_QX5_TargetObject;
class I_QX5_BlockSectionHeaderInput;

// A header's active inputs in child order, valid until that header refreshes its inputs.
using QX5_InputsSpan = std::span<const qx5::Ref<I_QX5_BlockSectionHeaderInput>>;

class I_QX5_InstructionBase {
public:
    virtual ~I_QX5_InstructionBase() = default;

    [[nodiscard]] virtual I_QX5_Instruction* Instruction() const = 0;
    // Jump targets into the stack's array: entry i is where body i starts, the last entry is
    // the index right after the whole block.
    [[nodiscard]] virtual std::span<const int> LocationsArray() const = 0;
    virtual void SetLocationsArray(std::vector<int> locations) = 0;
    [[nodiscard]] virtual I_QX5_Block* Block() const = 0;
    // The stack this instruction runs in, or none.
    [[nodiscard]] virtual I_QX5_BlocksStack* BlocksStack() const = 0;
    virtual void SetBlocksStack(I_QX5_BlocksStack* blocksStack) = 0;
    // The object the instruction acts on, or none before its first stack build.
    [[nodiscard]] virtual I_QX5_TargetObject* TargetObject() const = 0;
    virtual void SetTargetObject(I_QX5_TargetObject* targetObject) = 0;
    // Inputs of the header of section sectionIndex; throws IndexOutOfRange past the last section.
    [[nodiscard]] virtual QX5_InputsSpan GetSectionInputs(int sectionIndex) const = 0;
    // Inputs of section 0's header; empty when the block has no header there.
    [[nodiscard]] virtual QX5_InputsSpan Section0Inputs() const = 0;
    // Enters body sectionIndex (chains into it or leaves the stack's pointer on it).
    virtual void ExecuteSection(int sectionIndex) = 0;
    // Goes on after the whole block.
    virtual void ExecuteNextInstruction() = 0;
    // Called once per occurrence in the stack's array when the stack becomes active.
    virtual void OnStackActive() = 0;
    // Called by the stack build once LocationsArray is complete.
    virtual void PrepareToPlay() = 0;
};
