#pragma once
// QX5_BlocksStack: a trigger block with the blocks in its bodies, run one turn per frame.
//
// The stack is a flat array of instructions built by walking the block tree depth first. A
// block with bodies occurs once where it starts and again (a closing entry) after each body,
// so loops and conditions are plain index jumps (see PopulateStack).
//
// Frame table of a run:
//   Play in frame N            OnStackActive on every entry, highlights on
//   first turn                 OnStackExecutionStart (pointer 0), the chain runs
//   turn the pointer ends      OnStackExecutionEnd in that turn
//   the next turn              pointer 0, inactive, highlights off
#include "engine/component.h"
#include "engine/routine.h"
#include "model/i_qx5_target_object.h"
#include "runtime/i_qx5_blocks_stack.h"
#include "runtime/i_qx5_instruction.h"

#include <cstdint>
#include <vector>

class I_QX5_Block;
class QX5_InstructionBase;

class QX5_BlocksStack final : public qx5::Component, public I_QX5_BlocksStack {
public:
    QX5_COMPONENT(QX5_BlocksStack)

    // --- engine steps ---
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDisabled() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // --- I_QX5_BlocksStack ---
    [[nodiscard]] I_QX5_TargetObject* TargetObject() const override { return _targetObject.Get(); }
    void SetTargetObject(I_QX5_TargetObject* targetObject) override { _targetObject.Reset(targetObject); }
    [[nodiscard]] bool IsActive() const override { return _isActive; }
    void SetIsActive(bool value) override;
    [[nodiscard]] I_QX5_Instruction* TriggerInstruction() const override { return _triggerInstruction.Get(); }
    [[nodiscard]] bool MarkToAdd() const override { return markToAdd; }
    void SetMarkToAdd(bool value) override { markToAdd = value; }
    [[nodiscard]] std::span<const qx5::Ref<I_QX5_Instruction>> InstructionsArray() const override { return _instructionsArray; }
    void SetInstructionsArray(std::span<const qx5::Ref<I_QX5_Instruction>> instructions) override;
    [[nodiscard]] int OverflowGuard() const override { return _overflowGuard; }
    void SetOverflowGuard(int value) override { _overflowGuard = value; }
    [[nodiscard]] int Pointer() const override { return _pointer; }
    void SetPointer(int value) override { _pointer = value; }
    void Execute() override;
    void PopulateStack() override;

    // Pointer back to 0, then inactive (bound to OnStop).
    void StopStack();
    // One step of the build: appends parentBlock's instruction, its bodies and closing entries.
    void PopulateStackRecursive(I_QX5_Block& parentBlock);

    // Set on a stack spawned from the palette that is not yet registered.
    bool markToAdd { false };

private:
    friend class QX5_InstructionBase;

    // What a hand-over needs of one array entry, in one contiguous array, so a chain does not
    // reach into every instruction and handle slot before calling it. Filled with the array;
    // the raw pointers are trusted only while no engine object was deleted since, else they are
    // checked again once (a destroyed entry reads as none).
    struct HandOnEntry {
        I_QX5_Instruction* instruction;
        // Alive and not run in update: the hand-over may call it now (guard permitting).
        bool callNow;
    };
    // Empty entries after the last, so a hand-over can ask for the instruction this many
    // entries ahead without a bounds check.
    static constexpr int HandOnLookAhead = 8;
    void RefreshHandOn();
    void RecheckHandOn();

    qx5::Routine BuildAtEndOfFrame();
    void RaiseBlockEvent(int eventType, I_QX5_Instruction* instruction) const;
    void SetHighlights(bool value) const;

    int _arrayLength { 0 };
    bool _isActive { false };
    bool _listening { false };
    int _pointer { 0 };
    int _overflowGuard { 0 };
    std::vector<qx5::Ref<I_QX5_Instruction>> _instructionsArray;
    // _instructionsArray's entries, then HandOnLookAhead empty ones.
    std::vector<HandOnEntry> _handOn;
    int _handOnLength { 0 };
    // Deletion count _handOn was checked at; never matches while the array is being rebuilt.
    std::uint64_t _handOnReleaseCount { ~std::uint64_t(0) };
    bool _rebuilding { false };
    qx5::Ref<I_QX5_TargetObject> _targetObject;
    qx5::Ref<I_QX5_Instruction> _triggerInstruction;
};
