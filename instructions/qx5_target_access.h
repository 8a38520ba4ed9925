#pragma once
// QX5_TargetAccess: the target object's transform as an action instruction needs it.
#include "engine/failure.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "model/i_qx5_target_object.h"
#include "runtime/qx5_instruction_base.h"

#include <cmath>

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

    // Moves the target to position. A place beyond the number range (infinite or not a number)
    // could not be drawn or moved from again, so the move is refused with a warning and the
    // target stays where it was.
    static bool MoveTo(const QX5_InstructionBase& instruction, qx5::GameObject& target, qx5::Vector3 position)
    {
        if (std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z)) {
            target.SetPosition(position);
            return true;
        }
        qx5::Log::Warning("'" + instruction.Owner().Name() + "': the place to move to is out of reach; the ship stays where it was");
        return false;
    }

    // Whether a step-by-step move over distance may start; an infinite or not-a-number
    // distance is refused with a warning, as its steps would never end.
    static bool MayMoveBy(const QX5_InstructionBase& instruction, float distance)
    {
        if (std::isfinite(distance))
            return true;
        qx5::Log::Warning("'" + instruction.Owner().Name() + "': the distance to move is out of reach; the ship stays where it was");
        return false;
    }

    // Whether a turn by angleDegrees may be made; an infinite or not-a-number angle is refused
    // with a warning, as it would leave the target with no direction at all.
    static bool MayTurn(const QX5_InstructionBase& instruction, float angleDegrees)
    {
        if (std::isfinite(angleDegrees))
            return true;
        qx5::Log::Warning("'" + instruction.Owner().Name() + "': the angle to turn by is out of reach; the ship keeps its direction");
        return false;
    }
};
