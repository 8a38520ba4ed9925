#pragma once
// QX5_Op_JoystickKeyPressed: "1" while the chosen joystick button is held, else "0" (also for
// an option whose slot holds no button).
#include "instructions/qx5_joystick_choice.h"
#include "runtime/qx5_instruction_base.h"

class QX5_Op_JoystickKeyPressed final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Op_JoystickKeyPressed)

    void RemapReferences(const qx5::CloneMap& map) override
    {
        QX5_InstructionBase::RemapReferences(map);
        _choice.RemapReferences(map);
    }
    [[nodiscard]] std::string Operation() override { return _choice.IsPressed() ? "1" : "0"; }

protected:
    void OnStart() override { _choice.Start(*this); }

private:
    QX5_JoystickChoice _choice;
};
