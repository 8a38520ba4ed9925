/*
 * Answers with the key's state at the time of the call, using the key the choice has already
 * parsed.
 */
#include "instructions/qx5_op_key_pressed.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/world.h"

void QX5_Op_KeyPressed::RemapReferences(const qx5::CloneMap& map)
{
    QX5_InstructionBase::RemapReferences(map);
    _choice.RemapReferences(map);
}

std::string QX5_Op_KeyPressed::Operation()
{
    return Owner().GetWorld()->GetInput().GetKey(_choice.Key()) ? "1" : "0";
}
