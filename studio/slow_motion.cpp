#include "studio/slow_motion.h"

#include "engine/world.h"
#include "model/i_qx5_block.h"
#include "model/qx5_main_events_manager.h"
#include "runtime/i_qx5_blocks_stack.h"
#include "runtime/i_qx5_instruction.h"
#include "runtime/i_qx5_instruction_base.h"
#include "runtime/qx5_execution_manager.h"
#include "runtime/qx5_ins_break_loop.h"
#include "runtime/qx5_ins_wait.h"

#include <algorithm>

using namespace qx5;

namespace {

// A guard this high stops every hand-over (each instruction's limit is 100), so a turn runs
// the instruction at the pointer and nothing chained after it.
constexpr int kNoChaining = 1 << 20;
// Frame time left below this counts as none (sums of frame times are not exact).
constexpr float kTimeEpsilon = 1e-4f;

// Blocks whose effect a child sees on the stage or in a variable; control blocks, triggers and
// waits (which wait already) are not.
bool IsAction(I_QX5_Instruction* instruction)
{
    if (!instruction || dynamic_cast<QX5_Ins_Wait*>(instruction) || dynamic_cast<QX5_Ins_BreakLoop*>(instruction))
        return false;
    I_QX5_Block* block = instruction->InstructionBase()->Block();
    return block && block->Type() == BlockTypeEnum::simple;
}

I_QX5_Block* BlockOf(const Ref<I_QX5_Instruction>& instruction)
{
    I_QX5_Instruction* live = instruction.Get();
    return live ? live->InstructionBase()->Block() : nullptr;
}

void LightOnly(I_QX5_BlocksStack& stack, const I_QX5_Block* lit)
{
    for (auto& entry : stack.InstructionsArray())
        if (I_QX5_Block* block = BlockOf(entry))
            block->SetShadowActive(block == lit);
}

void LightAll(I_QX5_BlocksStack& stack)
{
    for (auto& entry : stack.InstructionsArray())
        if (I_QX5_Block* block = BlockOf(entry))
            block->SetShadowActive(true);
}

} // namespace

void SlowMotion::OnFirstFrame()
{
    auto& events = QX5_MainEventsManager::Instance();
    events.StartListening(QX5EventTypes::OnStop, this, &SlowMotion::ForgetAll);
    _listening = true;
    Register(_mode != Mode::Off);
}

void SlowMotion::OnDisabled()
{
    if (_listening)
        QX5_MainEventsManager::Instance().StopListening(QX5EventTypes::OnStop, this, &SlowMotion::ForgetAll);
    _listening = false;
    Register(false);
}

void SlowMotion::Register(bool on)
{
    QX5_ExecutionManager* manager = QX5_ExecutionManager::instance.Get();
    if (!manager)
        return;
    if (on)
        manager->turnPacer.Reset(this);
    else if (manager->turnPacer.Get() == this)
        manager->turnPacer.Reset();
}

void SlowMotion::SetMode(Mode mode)
{
    if (mode == _mode)
        return;
    if (mode == Mode::Off) {
        // Back to the normal look: a running stack lights all its blocks.
        for (StackState& state : _states)
            if (I_QX5_BlocksStack* stack = state.stack.Get(); stack && stack->IsActive())
                LightAll(*stack);
        _states.clear();
    }
    _mode = mode;
    _stepFrame = -1;
    Register(mode != Mode::Off);
}

void SlowMotion::ToggleSlow()
{
    SetMode(_mode == Mode::Slow ? Mode::Off : Mode::Slow);
}

void SlowMotion::Step()
{
    SetMode(Mode::Paused);
    // The next frame, whether this frame's turns have run already or not.
    _stepFrame = World::Current().FrameCount() + 1;
}

GameObject* SlowMotion::CurrentBlock(const I_QX5_BlocksStack& stack) const
{
    const StackState* state = FindState(stack);
    I_QX5_Block* block = state ? BlockOf(state->ran) : nullptr;
    return block ? &block->Transform() : nullptr;
}

bool SlowMotion::MayRun(StackState& state)
{
    if (_mode == Mode::Paused) {
        if (World::Current().FrameCount() != _stepFrame)
            return false;
        state.pauseLeftSeconds = 0;
        return true;
    }
    state.pauseLeftSeconds -= World::Current().DeltaTime();
    if (state.pauseLeftSeconds > kTimeEpsilon)
        return false;
    state.pauseLeftSeconds = 0;
    return true;
}

bool SlowMotion::BeforeTurn(I_QX5_BlocksStack& stack)
{
    // An inactive stack's turn only tidies it up (pointer back to 0).
    if (!stack.IsActive()) {
        Forget(stack);
        return true;
    }
    StackState& state = StateOf(stack);
    if (!MayRun(state))
        return false;
    int pointer = stack.Pointer();
    auto array = stack.InstructionsArray();
    state.pointerBefore = pointer;
    state.ran = pointer >= 0 && pointer < int(array.size()) ? array[std::size_t(pointer)] : Ref<I_QX5_Instruction>();
    stack.SetOverflowGuard(kNoChaining);
    return true;
}

void SlowMotion::AfterTurn(I_QX5_BlocksStack& stack)
{
    stack.SetOverflowGuard(0);
    if (!stack.IsActive()) {
        Forget(stack);
        return;
    }
    StackState& state = StateOf(stack);
    if (stack.Pointer() != state.pointerBefore && IsAction(state.ran.Get()))
        state.pauseLeftSeconds = pauseSeconds;
    LightOnly(stack, BlockOf(state.ran));
}

SlowMotion::StackState& SlowMotion::StateOf(I_QX5_BlocksStack& stack)
{
    auto found = std::ranges::find_if(_states, [&](const StackState& state) { return state.stack.Get() == &stack; });
    if (found != _states.end())
        return *found;
    return _states.emplace_back(StackState { .stack = &stack, .ran = {} });
}

const SlowMotion::StackState* SlowMotion::FindState(const I_QX5_BlocksStack& stack) const
{
    auto found = std::ranges::find_if(_states, [&](const StackState& state) { return state.stack.Get() == &stack; });
    return found != _states.end() ? &*found : nullptr;
}

void SlowMotion::Forget(const I_QX5_BlocksStack& stack)
{
    std::erase_if(_states, [&](const StackState& state) { return !state.stack || state.stack.Get() == &stack; });
}
