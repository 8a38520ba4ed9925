#pragma once
// QX5_TargetAccess: the target object's transform as an action instruction needs it.
#include "engine/failure.h"
#include "engine/game_object.h"
#include "model/i_qx5_target_object.h"
#include "runtime/qx5_instruction_base.h"

class QX5_TargetAccess {
public:
    QX5_TargetAccess() = delete;

    // The transform of the instruction's target; throws MissingReference when the instruction
    // has never been in a built stack (or its target was destroyed).
    [[nodiscard]] static qx5::GameObject& Require(const QX5_InstructionBase& instruction)
    {
        I_QX5_TargetObject* target = instruction.TargetObject();
        if (!target)
            throw qx5::MissingReference("expected '" + instruction.Owner().Name()
                + "' to have a target object; it gets one from its stack's build");
        return target->Transform();
    }
};
