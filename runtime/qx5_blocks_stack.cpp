/*
 * Flattens a tree of blocks into one instruction array and runs it a turn at a time through a
 * pointer that the instructions themselves move. The array is built at the end of the first frame
 * and again on each pointer-up event, and the stop event rewinds and deactivates the stack. Each
 * rebuild also renews a parallel table of plain pointers that tells which entries may be chained
 * into.
 */
#include "runtime/qx5_blocks_stack.h"

#include "engine/game_object.h"
#include "model/i_qx5_block.h"
#include "model/i_qx5_block_layout.h"
#include "model/i_qx5_block_section.h"
#include "model/i_qx5_block_section_body.h"
#include "model/qx5_main_events_manager.h"
#include "runtime/i_qx5_instruction.h"
#include "runtime/i_qx5_instruction_base.h"
#include "runtime/qx5_execution_manager.h"

void QX5_BlocksStack::OnCreated()
{
    markToAdd = false;
    _triggerInstruction.Reset(GetComponent<I_QX5_Instruction>());
    _isActive = false;
}

void QX5_BlocksStack::OnFirstFrame()
{
    auto& events = QX5_MainEventsManager::Instance();
    events.StartListening(QX5EventTypes::OnPointerUpEnd, this, &QX5_BlocksStack::PopulateStack);
    events.StartListening(QX5EventTypes::OnStop, this, &QX5_BlocksStack::StopStack);
    _listening = true;
    StartRoutine(BuildAtEndOfFrame());
}

// The first build waits for the end of the creation frame: every instruction of the tree resets
// its jump targets at its own first frame, and the manager hands out targets at its first frame,
// and both must come before the build, whatever order the engine runs first frames in.
qx5::Routine QX5_BlocksStack::BuildAtEndOfFrame()
{
    co_await qx5::EndOfFrame {};
    PopulateStack();
}

void QX5_BlocksStack::OnDisabled()
{
    // Disabling can come before the first frame, when nothing has been registered yet.
    if (_listening) {
        auto& events = QX5_MainEventsManager::Instance();
        events.StopListening(QX5EventTypes::OnPointerUpEnd, this, &QX5_BlocksStack::PopulateStack);
        events.StopListening(QX5EventTypes::OnStop, this, &QX5_BlocksStack::StopStack);
        _listening = false;
    }
    if (QX5_ExecutionManager* manager = QX5_ExecutionManager::instance.Get())
        manager->RemoveFromBlocksStackList(this);
}

void QX5_BlocksStack::RemapReferences(const qx5::CloneMap& map)
{
    map.Remap(_triggerInstruction);
}

void QX5_BlocksStack::SetInstructionsArray(std::span<const qx5::Ref<I_QX5_Instruction>> instructions)
{
    _instructionsArray.assign(instructions.begin(), instructions.end());
    RefreshHandOn();
}

// Caches for each array entry its raw pointer and whether control may chain into it; holes and
// instructions that run across frames may not be chained into. The empty entries added at the end
// let a reader look up to HandOnLookAhead places past the last instruction without a bounds check.
void QX5_BlocksStack::RefreshHandOn()
{
    _handOn.clear();
    _handOn.reserve(_instructionsArray.size() + HandOnLookAhead);
    for (auto& ref : _instructionsArray) {
        I_QX5_Instruction* instruction = ref.Get();
        _handOn.push_back({ instruction, instruction && !instruction->ExecuteInUpdate() });
    }
    _handOnLength = int(_instructionsArray.size());
    _handOn.resize(_handOn.size() + HandOnLookAhead, HandOnEntry { nullptr, false });
    _handOnReleaseCount = qx5::detail::gHandleReleaseCount;
}

// Cheaper than a full refresh: with the length unchanged, it only blanks entries whose instruction
// is gone. A changed length means the indices no longer match, so the table is rebuilt.
void QX5_BlocksStack::RecheckHandOn()
{
    if (std::size_t(_handOnLength) != _instructionsArray.size()) {
        RefreshHandOn();
        return;
    }
    for (std::size_t i = 0; i < _instructionsArray.size(); ++i)
        if (!_instructionsArray[i].Get())
            _handOn[i] = { nullptr, false };
    _handOnReleaseCount = qx5::detail::gHandleReleaseCount;
}

void QX5_BlocksStack::SetIsActive(bool value)
{
    // Only a change of state does work. An instruction with bodies occurs several times in the
    // array and is told once for each occurrence.
    if (!_isActive && value) {
        for (auto& instruction : _instructionsArray)
            if (instruction)
                instruction->InstructionBase()->OnStackActive();
        SetHighlights(true);
    } else if (_isActive && !value) {
        SetHighlights(false);
    }
    _isActive = value;
}

void QX5_BlocksStack::SetHighlights(bool value) const
{
    for (auto& instruction : _instructionsArray)
        if (instruction)
            if (I_QX5_Block* block = instruction->InstructionBase()->Block())
                block->SetShadowActive(value);
}

void QX5_BlocksStack::StopStack()
{
    _pointer = 0;
    SetIsActive(false);
}

void QX5_BlocksStack::Execute()
{
    // With four entries, the turn that moves the pointer to 4 raises the end event below; the next
    // turn takes the other branch, which rewinds to 0 and deactivates the stack.
    if (_isActive && _pointer < _arrayLength) {
        if (_pointer == 0)
            RaiseBlockEvent(int(QX5EventTypesBlock::OnStackExecutionStart), _triggerInstruction.Get());
        // A destroyed block leaves a hole until the next rebuild; the stack then stops there.
        if (I_QX5_Instruction* instruction = _instructionsArray[std::size_t(_pointer)].Get())
            instruction->Function();
        else
            _pointer = _arrayLength;
        _overflowGuard = 0;
    } else {
        _pointer = 0;
        SetIsActive(false);
    }
    if (!_instructionsArray.empty() && _pointer == int(_instructionsArray.size()))
        RaiseBlockEvent(int(QX5EventTypesBlock::OnStackExecutionEnd), _instructionsArray.back().Get());
}

void QX5_BlocksStack::RaiseBlockEvent(int eventType, I_QX5_Instruction* instruction) const
{
    I_QX5_Block* block = instruction ? instruction->InstructionBase()->Block() : nullptr;
    QX5_MainEventsManager::Instance().TriggerEvent(QX5EventTypesBlock(eventType), block);
}

void QX5_BlocksStack::PopulateStack()
{
    _instructionsArray.clear();
    // A count that stands for no real state, marking the table as out of date until RefreshHandOn
    // stamps it again.
    _handOnReleaseCount = ~std::uint64_t(0);
    _rebuilding = true;
    I_QX5_Instruction* trigger = _triggerInstruction.Get();
    I_QX5_Block* block = trigger ? trigger->InstructionBase()->Block() : nullptr;
    if (block)
        PopulateStackRecursive(*block);
    _rebuilding = false;
    _arrayLength = int(_instructionsArray.size());
    RefreshHandOn();
}

// Appends a block and, depth first, its bodies. A trigger T holding A, whose two bodies hold B and
// C, gives T A B A C A; the jump targets of A are then 2, 4 and 6.
void QX5_BlocksStack::PopulateStackRecursive(I_QX5_Block& parentBlock)
{
    I_QX5_Instruction* instruction = parentBlock.Instruction();
    I_QX5_InstructionBase* base = instruction->InstructionBase();
    base->SetTargetObject(_targetObject.Get());
    base->SetBlocksStack(this);

    const auto& sections = parentBlock.Layout()->SectionsArray();
    int bodies = 0;
    for (auto& section : sections)
        if (section && section->Body())
            ++bodies;
    // One slot for each body and a last one for the index after the block.
    std::vector<int> locations(std::size_t(bodies + 1), 0);
    bool isTrigger = parentBlock.Type() == BlockTypeEnum::trigger;

    _instructionsArray.emplace_back(instruction);
    std::size_t loc = 0;
    for (auto& section : sections) {
        I_QX5_BlockSectionBody* body = section ? section->Body() : nullptr;
        if (!body)
            continue;
        // Every body of a trigger starts right after it: the bodies follow each other.
        if (isTrigger) {
            locations[loc] = 1;
        } else {
            locations[loc] = int(_instructionsArray.size());
            ++loc;
        }
        // Refreshes the child list before it is walked, so blocks just dropped in or taken out are
        // counted.
        body->UpdateChildBlocksList();
        for (auto& child : body->ChildBlocksArray())
            if (I_QX5_Block* childBlock = child.Get())
                PopulateStackRecursive(*childBlock);
        // The repeat after each body brings control back to the block when the body ends, so it
        // can loop or go on.
        if (!isTrigger)
            _instructionsArray.emplace_back(instruction);
    }
    if (!isTrigger)
        locations[loc] = int(_instructionsArray.size());
    // Set only after the bodies are flattened, since the targets depend on their lengths; children
    // are therefore prepared before their parent.
    base->SetLocationsArray(std::move(locations));
    base->PrepareToPlay();
}
