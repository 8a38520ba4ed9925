#pragma once
// SlowMotion: lets a child watch a program run block by block, and step through it.
//
// Modes (the "Slow" toggle and the "Step" button):
//   Off     the execution manager runs as always: this component is not in its way at all
//   Slow    every active stack runs one instruction per frame, then, after an action (a block
//           that moves, turns, recolours, shoots, sounds or sets a variable), waits
//           pauseSeconds of frame time before its next one; only the block that ran is lit
//   Paused  active stacks run only when Step is pressed: one instruction each, in the frame
//           after the press's frame; Play still starts stacks, which then wait for Step
// The Slow toggle goes Off -> Slow -> Off, and from Paused back to Slow (go on watching).
// Step goes to Paused from any mode, then steps.
//
// Frame table of `when Play clicked { repeat 2 { move } }` in Slow with no pause:
//   turn 1 the trigger, 2 the repeat, 3 move, 4 the repeat's closing entry, 5 move,
//   6 the closing entry (the stack's end), 7 the stack switches off
#include "engine/component.h"
#include "engine/ref.h"
#include "runtime/i_qx5_turn_pacer.h"

#include <cstdint>
#include <vector>

class I_QX5_BlocksStack;
class I_QX5_Instruction;

class SlowMotion final : public qx5::Component, public I_QX5_TurnPacer {
public:
    QX5_COMPONENT(SlowMotion)

    enum class Mode { Off, Slow, Paused };

    void OnFirstFrame() override;
    void OnDisabled() override;

    [[nodiscard]] Mode GetMode() const { return _mode; }
    void SetMode(Mode mode);
    // The Slow toggle's tap.
    void ToggleSlow();
    // The Step button's tap: pauses, then runs the next instruction of every active stack.
    void Step();

    // The block lit in a stack: the one that ran at its last turn; none outside slow motion.
    [[nodiscard]] qx5::GameObject* CurrentBlock(const I_QX5_BlocksStack& stack) const;

    // --- I_QX5_TurnPacer ---
    [[nodiscard]] bool BeforeTurn(I_QX5_BlocksStack& stack) override;
    void AfterTurn(I_QX5_BlocksStack& stack) override;

    // Frame time a stack waits after an action, seconds.
    float pauseSeconds { 0.3f };

private:
    struct StackState {
        qx5::Ref<I_QX5_BlocksStack> stack;
        qx5::Ref<I_QX5_Instruction> ran;
        int pointerBefore { 0 };
        float pauseLeftSeconds { 0 };
    };
    StackState& StateOf(I_QX5_BlocksStack& stack);
    [[nodiscard]] const StackState* FindState(const I_QX5_BlocksStack& stack) const;
    void Forget(const I_QX5_BlocksStack& stack);
    [[nodiscard]] bool MayRun(StackState& state);
    void Register(bool on);
    void ForgetAll() { _states.clear(); }

    Mode _mode { Mode::Off };
    std::int64_t _stepFrame { -1 };
    bool _listening { false };
    std::vector<StackState> _states;
};
