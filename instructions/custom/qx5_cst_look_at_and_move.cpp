/*
 * Turns and moves the target over many calls of Function, one unit step at a time. Each step
 * snapshots position, rotation and direction, then a growing timer interpolates from that
 * snapshot. The timer passing 1 ends the step, and the count of finished steps decides when to
 * hand on. OnStackActive clears this state, so a new run starts at step zero with a fresh
 * snapshot.
 */
#include "instructions/custom/qx5_cst_look_at_and_move.h"

#include "engine/world.h"
#include "instructions/qx5_instruction_classes.h"
#include "instructions/qx5_target_access.h"
#include "model/i_qx5_block_section_header_input.h"

#include <cmath>

namespace {
struct DirectionName {
    std::string_view name;
    qx5::Vector3 direction;
};
constexpr DirectionName kDirections[] = {
    { "Up", { 0, 0, 1 } },
    { "Down", { 0, 0, -1 } },
    { "Right", { 1, 0, 0 } },
    { "Left", { -1, 0, 0 } },
};
} // namespace

qx5::Vector3 QX5_Cst_LookAtAndMove::DirectionFromName(std::string_view name)
{
    for (const DirectionName& entry : kDirections)
        if (entry.name == name)
            return entry.direction;
    return qx5::Vector3::Zero();
}

void QX5_Cst_LookAtAndMove::OnStackActive()
{
    _firstPlay = true;
    _timer = 0;
    _counter = 0;
}

void QX5_Cst_LookAtAndMove::Function()
{
    qx5::GameObject& target = QX5_TargetAccess::Require(*this);
    if (_firstPlay) {
        _initialPosition = target.Position();
        _initialRotation = target.Rotation();
        _direction = DirectionFromName(Section0Input(0).StringValue());
        _firstPlay = false;
    }
    float distance = Section0Input(1).FloatValue();
    float absDistance = std::fabs(distance);
    // A distance of -2.5 runs steps at counts 0, 1 and 2 and ends at 3, so a fraction costs a
    // whole step. Passing this test also keeps absDistance from being 0 in the division below.
    if (absDistance <= float(_counter) || !QX5_TargetAccess::MayMoveBy(*this, distance)) {
        ExecuteNextInstruction();
        _timer = 0;
        _counter = 0;
        _firstPlay = true;
        return;
    }
    if (_timer > 1) {
        _firstPlay = true;
        ++_counter;
        _timer = 0;
        return;
    }
    _timer += Owner().GetWorld()->DeltaTime() / kStepSeconds;
    qx5::Vector3 forward = target.Forward();
    QX5_TargetAccess::MoveTo(*this, target, qx5::Vector3::Lerp(_initialPosition, _initialPosition + forward * (distance / absDistance), _timer));
    qx5::Quaternion look = qx5::Quaternion::LookRotation(_direction, qx5::Vector3::Up());
    target.SetRotation(qx5::Quaternion::Lerp(_initialRotation, look, _timer));
}

QX5_REGISTER_CUSTOM_INSTRUCTION(QX5_Cst_LookAtAndMove)
