#pragma once
// QX5_Cst_LookAtAndMove: turns the target towards a world direction (input 0: "Up", "Down",
// "Right", "Left") while it moves in one-unit steps along its forward direction (input 1,
// the distance, read afresh every frame), one stack turn (frame) per call.
//
// Steps run as in QX5_Ins_SlideForward: frames while the step timer is at most 1 move and
// turn, the next frame counts the step, and once |distance| steps are done one more frame
// hands on. During the first step the heading turns while the target moves along its changing
// forward direction, so the path bends; later steps already face the direction and run straight.
#include "engine/math.h"
#include "runtime/qx5_instruction_base.h"

#include <string_view>

class QX5_Cst_LookAtAndMove final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Cst_LookAtAndMove)

    // Seconds of frame time for one unit step to reach its end.
    static constexpr float kStepSeconds = 0.2f;

    [[nodiscard]] bool ExecuteInUpdate() const override { return true; }
    void Function() override;
    void OnStackActive() override;

    // The world direction a name stands for; (0, 0, 0) for any other text.
    [[nodiscard]] static qx5::Vector3 DirectionFromName(std::string_view name);

private:
    bool _firstPlay { true };
    // Progress of the current step: 0 at its start, above 1 once it is done.
    float _timer { 0 };
    // Steps done in this run.
    int _counter { 0 };
    qx5::Vector3 _initialPosition;
    qx5::Quaternion _initialRotation;
    qx5::Vector3 _direction;
};
