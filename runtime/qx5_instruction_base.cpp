#include "runtime/qx5_instruction_base.h"

#include "engine/failure.h"
#include "engine/game_object.h"
#include "model/i_qx5_block.h"
#include "model/i_qx5_block_layout.h"
#include "model/i_qx5_block_section.h"
#include "model/i_qx5_block_section_header.h"
#include "model/qx5_main_events_manager.h"
#include "model/qx5_nearest_above.h"
#include "runtime/i_qx5_blocks_stack.h"
#include "runtime/qx5_blocks_stack.h"

#include <cstdint>
#include <string>

namespace {

int CountBodies(const I_QX5_BlockLayout& layout)
{
    int count = 0;
    for (auto& section : layout.SectionsArray())
        if (section && section->Body())
            ++count;
    return count;
}

} // namespace

void QX5_InstructionBase::OnCreated()
{
    _instruction.Reset(GetComponent<I_QX5_Instruction>());
    _block.Reset(GetComponent<I_QX5_Block>());
    _blockLayout.Reset(GetComponent<I_QX5_BlockLayout>());
    if (_block && _block->Type() == BlockTypeEnum::trigger)
        SetBlocksStack(GetComponent<I_QX5_BlocksStack>());
    // Section 0's inputs must be known before any first frame (a stack may run the block then);
    // its header is the block's first child's first child.
    const auto& sections = Owner().Children();
    if (!sections.empty())
        if (const auto& rows = sections.front()->Children(); !rows.empty())
            _section0header.Reset(rows.front()->GetComponent<I_QX5_BlockSectionHeader>());
    if (_section0header)
        _section0header->UpdateInputsArray();
    OnAwake();
}

void QX5_InstructionBase::OnFirstFrame()
{
    int bodies = _blockLayout ? CountBodies(*_blockLayout) : 0;
    _locationsArray.AssignCopies(std::size_t(bodies + 1), 0);
    if (_blockLayout)
        _sectionsList.Assign(std::span(_blockLayout->SectionsArray()));
    else
        _sectionsList.Clear();
    auto& events = QX5_MainEventsManager::Instance();
    events.StartListening(QX5EventTypes::OnPlay, this, &QX5_InstructionBase::OnButtonPlay);
    events.StartListening(QX5EventTypes::OnStop, this, &QX5_InstructionBase::OnButtonStop);
    events.StartListening(QX5EventTypes::OnPointerUpEnd, this, &QX5_InstructionBase::GetBlockStack);
    _listening = true;
    OnStart();
}

void QX5_InstructionBase::OnDisabled()
{
    StopListeningToButtons();
}

void QX5_InstructionBase::StopListeningToButtons()
{
    if (!_listening)
        return;
    auto& events = QX5_MainEventsManager::Instance();
    events.StopListening(QX5EventTypes::OnPlay, this, &QX5_InstructionBase::OnButtonPlay);
    events.StopListening(QX5EventTypes::OnStop, this, &QX5_InstructionBase::OnButtonStop);
    events.StopListening(QX5EventTypes::OnPointerUpEnd, this, &QX5_InstructionBase::GetBlockStack);
    _listening = false;
}

void QX5_InstructionBase::RemapReferences(const qx5::CloneMap& map)
{
    map.Remap(_blocksStack);
    map.Remap(_ownStack);
}

QX5_InputsSpan QX5_InstructionBase::GetSectionInputs(int sectionIndex) const
{
    if (sectionIndex < 0 || sectionIndex >= int(_sectionsList.size()))
        throw qx5::IndexOutOfRange("GetSectionInputs: expected a section index below "
            + std::to_string(_sectionsList.size()) + ", got " + std::to_string(sectionIndex));
    I_QX5_BlockSection* section = _sectionsList.View()[std::size_t(sectionIndex)].Get();
    I_QX5_BlockSectionHeader* header = section ? section->Header() : nullptr;
    if (!header)
        throw qx5::MissingReference("GetSectionInputs: section " + std::to_string(sectionIndex)
            + " of '" + Owner().Name() + "' has no header");
    return header->InputsArray();
}

QX5_InputsSpan QX5_InstructionBase::Section0Inputs() const
{
    I_QX5_BlockSectionHeader* header = _section0header.Get();
    return header ? QX5_InputsSpan(header->InputsArray()) : QX5_InputsSpan();
}

// Section0Input found no live input at inputIndex.
void QX5_InstructionBase::ThrowNoSection0Input(int inputIndex) const
{
    QX5_InputsSpan inputs = Section0Inputs();
    if (inputIndex < 0 || inputIndex >= int(inputs.size()))
        throw qx5::IndexOutOfRange("Section0Input: expected '" + Owner().Name() + "' to have input "
            + std::to_string(inputIndex) + " in section 0, it has " + std::to_string(inputs.size()));
    throw qx5::MissingReference("Section0Input: input " + std::to_string(inputIndex) + " of '"
        + Owner().Name() + "' was destroyed");
}

void QX5_InstructionBase::ExecuteSection(int sectionIndex)
{
    if (sectionIndex < 0 || sectionIndex >= int(_locationsArray.size()))
        throw qx5::IndexOutOfRange("ExecuteSection: expected a body index below "
            + std::to_string(_locationsArray.size()) + " on '" + Owner().Name() + "', got "
            + std::to_string(sectionIndex));
    HandOnTo(_locationsArray.View()[std::size_t(sectionIndex)]);
}

void QX5_InstructionBase::ExecuteNextInstruction()
{
    HandOnTo(_lastLocation);
}

// Every stack build sets the same stack again; the casts of resetting are paid only on a change.
void QX5_InstructionBase::SetBlocksStack(I_QX5_BlocksStack* blocksStack)
{
    if (_blocksStack.Get() == blocksStack)
        return;
    _blocksStack.Reset(blocksStack);
    _ownStack.Reset(qx5::CachedCast<QX5_BlocksStack>(blocksStack));
}

void QX5_InstructionBase::SetTargetObject(I_QX5_TargetObject* targetObject)
{
    if (_targetObject.Get() != targetObject)
        _targetObject.Reset(targetObject);
}

// The hot path of every turn: no allocation, no tree walk, and no call but the hand-over
// itself, so every step of a chain ends in a jump. Anything unusual (a deletion since the
// stack's hand-over array was checked, a stack of another kind, none) goes the checked way.
void QX5_InstructionBase::HandOnTo(int location)
{
    QX5_BlocksStack* stack = _ownStack.Get();
    if (!stack || stack->_handOnReleaseCount != qx5::detail::gHandleReleaseCount) [[unlikely]]
        return HandOnChecked(location);
    if (location >= stack->_handOnLength) {
        stack->_pointer = location;
        return;
    }
    const QX5_BlocksStack::HandOnEntry* entry = stack->_handOn.data() + location;
    // A chain mostly runs on through the array, but instructions made at different times lie
    // apart: ask for the one a few entries ahead now, so its lines arrive while the ones between
    // run (the array ends in empty entries, and asking for none is harmless). The addresses are
    // counted as integers: an offset added to a null pointer is undefined.
    auto ahead = reinterpret_cast<std::uintptr_t>(entry[QX5_BlocksStack::HandOnLookAhead].instruction);
    for (int line = 0; line < 4; ++line)
        __builtin_prefetch(reinterpret_cast<const void*>(ahead + 64 * line));
    const int guard = stack->_overflowGuard;
    if (!entry->callNow || guard >= _overflowLimit) [[unlikely]]
        return StopAt(*stack, entry->instruction, location);
    stack->_overflowGuard = guard + 1;
    entry->instruction->Function();
}

// The chain stops at location: it runs in update, or the turn's limit is reached; a destroyed
// instruction there fails.
void QX5_InstructionBase::StopAt(QX5_BlocksStack& stack, const I_QX5_Instruction* instruction, int location)
{
    if (!instruction)
        ThrowDestroyedAt(location);
    stack._pointer = location;
}

void QX5_InstructionBase::HandOnChecked(int location)
{
    QX5_BlocksStack* own = _ownStack.Get();
    // Mid-build (a hook of the build handing on) the array is read as it stands.
    if (own && !own->_rebuilding) {
        own->RecheckHandOn();
        HandOnTo(location);
        return;
    }
    I_QX5_BlocksStack* stack = own ? own : _blocksStack.Get();
    if (!stack)
        ThrowNoStack();
    HandOnTo(*stack, location);
}

void QX5_InstructionBase::HandOnTo(I_QX5_BlocksStack& stack, int location)
{
    auto array = stack.InstructionsArray();
    if (location >= int(array.size())) {
        stack.SetPointer(location);
        return;
    }
    I_QX5_Instruction* next = array[std::size_t(location)].Get();
    if (!next) [[unlikely]]
        ThrowDestroyedAt(location);
    int guard = stack.OverflowGuard();
    if (next->ExecuteInUpdate() || guard >= _overflowLimit) {
        stack.SetPointer(location);
        return;
    }
    stack.SetOverflowGuard(guard + 1);
    next->Function();
}

// The failures of the hand-over are built out of line, so the hot path keeps a small frame.
void QX5_InstructionBase::ThrowNoStack() const
{
    throw qx5::MissingReference("hand-over: expected '" + Owner().Name() + "' to lie in a stack, it has none");
}

void QX5_InstructionBase::ThrowDestroyedAt(int location)
{
    throw qx5::MissingReference("hand-over: the instruction at index " + std::to_string(location)
        + " of the stack was destroyed");
}

void QX5_InstructionBase::PrepareToPlay()
{
    std::span<const int> locations = _locationsArray.View();
    _lastLocation = locations.empty() ? 0 : locations.back();
    OnPrepareToPlay();
}

void QX5_InstructionBase::GetBlockStack()
{
    SetBlocksStack(QX5_NearestAbove<I_QX5_BlocksStack>(Owner()));
    I_QX5_Block* block = _block.Get();
    if (!block)
        return;
    if (!_blocksStack)
        block->SetShadowActive(false);
    else if (_blocksStack->IsActive())
        block->SetShadowActive(true);
}
