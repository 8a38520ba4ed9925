#pragma once
// QX5_Ins_SpacecraftShoot: a spacecraft target fires one projectile; any other target ignores it.
#include "runtime/qx5_instruction_base.h"

class QX5_Ins_SpacecraftShoot final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Ins_SpacecraftShoot)

    void Function() override;
};
