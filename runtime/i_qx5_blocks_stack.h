#pragma once
// I_QX5_BlocksStack: a trigger block with the blocks in its bodies, flattened into an array of
// instructions plus a pointer into it.
#include "engine/ref.h"

#include <span>

class I_QX5_Instruction;
class I_QX5_TargetObject;

class I_QX5_BlocksStack {
public:
    virtual ~I_QX5_BlocksStack() = default;

    [[nodiscard]] virtual I_QX5_TargetObject* TargetObject() const = 0;
    virtual void SetTargetObject(I_QX5_TargetObject* targetObject) = 0;
    // Writing runs the activation or deactivation steps (highlights, run-state resets).
    [[nodiscard]] virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool value) = 0;
    [[nodiscard]] virtual I_QX5_Instruction* TriggerInstruction() const = 0;
    // Set on a stack spawned from the palette that is not yet registered with the manager.
    [[nodiscard]] virtual bool MarkToAdd() const = 0;
    virtual void SetMarkToAdd(bool value) = 0;
    // The flattened stack; an instruction with bodies occurs again after each body.
    [[nodiscard]] virtual std::span<const qx5::Ref<I_QX5_Instruction>> InstructionsArray() const = 0;
    virtual void SetInstructionsArray(std::span<const qx5::Ref<I_QX5_Instruction>> instructions) = 0;
    // Instructions chained within the current turn; 0 between turns.
    [[nodiscard]] virtual int OverflowGuard() const = 0;
    virtual void SetOverflowGuard(int value) = 0;
    // Index of the instruction the stack calls at its next turn.
    [[nodiscard]] virtual int Pointer() const = 0;
    virtual void SetPointer(int value) = 0;
    // One turn; called once per frame by the execution manager.
    virtual void Execute() = 0;
    // Rebuilds InstructionsArray from the block tree.
    virtual void PopulateStack() = 0;
};
