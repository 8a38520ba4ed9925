#pragma once
// QX5_Ins_TurnDirection: turns the target a quarter turn "Left" (-90 degrees) or "Right"
// (+90 degrees) about _axis in its own frame; any other text leaves it as it is.
#include "engine/math.h"
#include "runtime/qx5_instruction_base.h"

#include <string>

class QX5_Ins_TurnDirection final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Ins_TurnDirection)
    explicit QX5_Ins_TurnDirection(qx5::Vector3 axis = qx5::Vector3::Up()) : _axis(axis) { }

    void Function() override;

private:
    qx5::Ref<I_QX5_BlockSectionHeaderInput> _input0;
    std::string _value;
    // Local axis of the turn; a template may set another than up.
    qx5::Vector3 _axis;
};
