#pragma once
// I_QX5_TurnPacer: lets an outside component pace the stacks' turns (slow motion, stepping).
// With none set, the execution manager gives every registered stack its turn every frame.
class I_QX5_BlocksStack;

class I_QX5_TurnPacer {
public:
    virtual ~I_QX5_TurnPacer() = default;

    // Called before the stack's turn of this frame; false skips the turn.
    [[nodiscard]] virtual bool BeforeTurn(I_QX5_BlocksStack& stack) = 0;
    // Called after a turn that BeforeTurn allowed.
    virtual void AfterTurn(I_QX5_BlocksStack& stack) = 0;
};
