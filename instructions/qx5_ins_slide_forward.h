#pragma once
// QX5_Ins_SlideForward: moves the target along its forward direction in whole one-unit steps,
// one stack turn (frame) per call, backwards for a negative distance.
//
// Frame table for a distance d (steps = ceil(|d|)), at a frame time t seconds:
//   each step         frames while the step timer (+ t / 0.2 per frame) is at most 1 move the
//                     target towards the step's end; the frame after that counts the step
//                     and moves nothing
//   after the steps   one more frame hands on (what follows runs in that frame)
// A distance of 0 hands on in the frame it is first called. The distance input is read again
// at the start of every step, and each step starts where the target then stands.
#include "engine/math.h"
#include "runtime/qx5_instruction_base.h"

class QX5_Ins_SlideForward final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Ins_SlideForward)

    // Seconds of frame time for one unit step to reach its end.
    static constexpr float kStepSeconds = 0.2f;

    [[nodiscard]] bool ExecuteInUpdate() const override { return true; }
    void Function() override;
    void OnStackActive() override { ResetRun(); }

protected:
    void OnButtonStop() override { ResetRun(); }

private:
    void ResetRun();

    qx5::Ref<I_QX5_BlockSectionHeaderInput> _input0;
    float _value { 0 };
    float _absValue { 0 };
    bool _firstPlay { true };
    // Progress of the current step: 0 at its start, above 1 once it is done.
    float _timer { 0 };
    // Steps done in this run.
    int _counter { 0 };
    qx5::Vector3 _initialPosition;
};
