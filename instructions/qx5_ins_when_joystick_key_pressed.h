#pragma once
// QX5_Ins_WhenJoystickKeyPressed: the trigger that starts its stack while the chosen joystick
// button is held, whether or not Play was pressed (as QX5_Ins_WhenKeyPressed does for keys).
//
//   first frame   dropdown and joystick found
//   every frame   button held: the stack is set active (no change when it already is)
#include "instructions/qx5_joystick_choice.h"
#include "runtime/qx5_instruction_base.h"

class QX5_Ins_WhenJoystickKeyPressed final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Ins_WhenJoystickKeyPressed)

    void OnFrame() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // Enters the stack's body.
    void Function() override { ExecuteSection(0); }

protected:
    void OnStart() override { _choice.Start(*this); }

private:
    QX5_JoystickChoice _choice;
};
