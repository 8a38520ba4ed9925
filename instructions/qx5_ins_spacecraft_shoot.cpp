/*
 * The cast yields null for a missing target or another kind, and control passes on either way.
 */
#include "instructions/qx5_ins_spacecraft_shoot.h"

#include "instructions/qx5_target_object_spacecraft_3d.h"

void QX5_Ins_SpacecraftShoot::Function()
{
    if (auto* spacecraft = dynamic_cast<QX5_TargetObjectSpacecraft3D*>(TargetObject()))
        spacecraft->Shoot();
    ExecuteNextInstruction();
}
