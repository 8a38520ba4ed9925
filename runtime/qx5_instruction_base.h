#pragma once
// QX5_InstructionBase: the component every instruction derives from. It links the instruction
// to its block, its stack and the target object, reads the block's header inputs, and hands
// control on.
//
// Hand-over within one stack turn (frame N):
//   ExecuteNextInstruction / ExecuteSection(i) with L = the jump target:
//     L past the array          pointer = L; the stack ends (OnStackExecutionEnd in frame N)
//     element L runs in update  pointer = L; it is called at the stack's turn in frame N+1
//     100 chained this turn     pointer = L; the chain resumes at L in frame N+1
//     otherwise                 the element at L is called now, nested in this call
// The overflow guard bounds both the work of a turn and the depth of the nesting.
#include "engine/component.h"
#include "engine/failure.h"
#include "model/i_qx5_block.h"
#include "model/i_qx5_target_object.h"
#include "runtime/i_qx5_blocks_stack.h"
#include "runtime/i_qx5_instruction.h"
#include "runtime/i_qx5_instruction_base.h"
#include "runtime/qx5_inline_list.h"
#include "runtime/qx5_instruction_arena.h"

#include <string>
#include <vector>

class QX5_BlocksStack;
class I_QX5_BlockLayout;
class I_QX5_BlockSection;
class I_QX5_BlockSectionHeader;

class QX5_InstructionBase : public qx5::Component, public I_QX5_Instruction, public I_QX5_InstructionBase {
public:
    QX5_InstructionBase() = default;

    // Instructions live side by side in the arena, so a chain through them stays on few pages.
    static void* operator new(std::size_t bytes) { return QX5_InstructionArena::Allocate(bytes); }
    static void operator delete(void* memory, std::size_t bytes) noexcept { QX5_InstructionArena::Release(memory, bytes); }

    // --- engine steps ---
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDisabled() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // --- I_QX5_Instruction ---
    [[nodiscard]] I_QX5_InstructionBase* InstructionBase() override { return this; }
    [[nodiscard]] bool ExecuteInUpdate() const override { return false; }
    [[nodiscard]] std::string Operation() override { return {}; }
    void Function() override { }

    // --- I_QX5_InstructionBase ---
    [[nodiscard]] I_QX5_Instruction* Instruction() const override { return _instruction.Get(); }
    [[nodiscard]] std::span<const int> LocationsArray() const override { return _locationsArray.View(); }
    void SetLocationsArray(std::vector<int> locations) override { _locationsArray.Assign(std::move(locations)); }
    [[nodiscard]] I_QX5_Block* Block() const override { return _block.Get(); }
    [[nodiscard]] I_QX5_BlocksStack* BlocksStack() const override { return _blocksStack.Get(); }
    void SetBlocksStack(I_QX5_BlocksStack* blocksStack) override;
    // Final, like the reads below, so that instructions reach their target and inputs by
    // direct calls.
    [[nodiscard]] I_QX5_TargetObject* TargetObject() const final { return _targetObject.Get(); }
    void SetTargetObject(I_QX5_TargetObject* targetObject) override;
    [[nodiscard]] QX5_InputsSpan GetSectionInputs(int sectionIndex) const override;
    [[nodiscard]] QX5_InputsSpan Section0Inputs() const final;
    // Final, so the hand-over of every instruction is a direct call.
    void ExecuteSection(int sectionIndex) final;
    void ExecuteNextInstruction() final;
    void OnStackActive() override { }
    void PrepareToPlay() override;

    // Re-finds the stack in the scene graph after a pointer release and updates the block's
    // highlight to match (a block dropped into a running stack lights up at once).
    void GetBlockStack();

    // Input inputIndex of section 0's header; throws IndexOutOfRange when the header has fewer
    // inputs (a broken template) and MissingReference when that input was destroyed.
    [[nodiscard]] I_QX5_BlockSectionHeaderInput& Section0Input(int inputIndex) const
    {
        QX5_InputsSpan inputs = Section0Inputs();
        if (std::size_t(inputIndex) < inputs.size()) [[likely]]
            if (I_QX5_BlockSectionHeaderInput* input = inputs[std::size_t(inputIndex)].Get()) [[likely]]
                return *input;
        ThrowNoSection0Input(inputIndex);
    }

    // The index of the instruction that follows the whole block in its stack's array.
    [[nodiscard]] int LastLocation() const { return _lastLocation; }

protected:
    // Hooks for concrete instructions; all do nothing here.
    virtual void OnAwake() { }
    virtual void OnStart() { }
    virtual void OnButtonPlay() { }
    virtual void OnButtonStop() { }
    virtual void OnPrepareToPlay() { }

    // Unsubscribes what the first frame subscribed; an instruction with a disable step of its
    // own calls this too.
    void StopListeningToButtons();

private:
    void HandOnTo(int location);
    void HandOnTo(I_QX5_BlocksStack& stack, int location);
    // The rare ways of a hand-over, out of line so that the hot path needs no frame of its own.
    [[gnu::noinline]] void HandOnChecked(int location);
    [[gnu::noinline]] static void StopAt(QX5_BlocksStack& stack, const I_QX5_Instruction* instruction, int location);
    [[noreturn, gnu::noinline, gnu::cold]] void ThrowNoSection0Input(int inputIndex) const;
    [[noreturn, gnu::noinline, gnu::cold]] void ThrowNoStack() const;
    [[noreturn, gnu::noinline, gnu::cold]] static void ThrowDestroyedAt(int location);

    // What every hand-over reads comes first, right after the bases, so that with the vtable
    // pointer it fills as few cache lines as possible: a chain of instructions scattered in
    // memory is bound by the lines it touches per instruction.
protected:
    // The most instructions that may chain within one stack turn.
    int _overflowLimit { 100 };

private:
    int _lastLocation { 0 };
    // The same stack when it is the engine's own kind, whose accessors are direct calls.
    qx5::Ref<QX5_BlocksStack> _ownStack;

    qx5::Ref<I_QX5_BlockLayout> _blockLayout;
    // The block's sections as its first frame found them (an if-else has two).
    QX5_InlineList<qx5::Ref<I_QX5_BlockSection>, 2> _sectionsList;
    qx5::Ref<I_QX5_BlockSectionHeader> _section0header;
    qx5::Ref<I_QX5_Instruction> _instruction;
    qx5::Ref<I_QX5_Block> _block;
    qx5::Ref<I_QX5_BlocksStack> _blocksStack;
    qx5::Ref<I_QX5_TargetObject> _targetObject;
    // One jump target per body and the one past the block.
    QX5_InlineList<int, 3> _locationsArray;
    bool _listening { false };
};
