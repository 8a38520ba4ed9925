#pragma once
// QX5_Ins_Wait: holds its stack for a number of seconds of frame time.
//
// Nothing chains into a wait; the stack calls it once per turn while its pointer rests on it.
// Frame table for a wait of s seconds at a constant frame time t, first called in turn 1:
//   turn 1            reads s, subtracts t
//   turn k            subtracts t while seconds are left
//   turn ceil(s/t)+1  nothing left: hands on, and what follows runs in this same turn
// A wait of 0 or less hands on in turn 1.
#include "runtime/qx5_instruction_base.h"

class QX5_Ins_Wait final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Ins_Wait)

    [[nodiscard]] bool ExecuteInUpdate() const override { return true; }
    void Function() override;
    void OnStackActive() override { Reset(); }

    // Seconds left to wait in the current pass.
    [[nodiscard]] float SecondsLeft() const { return _counter; }

protected:
    void OnButtonStop() override { Reset(); }

private:
    void Reset()
    {
        _firstPlay = true;
        _counter = 0;
    }

    bool _firstPlay { true };
    float _counter { 0 };
};
