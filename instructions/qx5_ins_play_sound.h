#pragma once
// QX5_Ins_PlaySound: plays the clip chosen in input 0 on the scene's sound player and hands on
// in the same call; a name that matches no option plays nothing.
//
// At the block's first frame the dropdown is filled with the player's clip names in list order
// and the first clip is selected and shown (selected as option 1, then 0, so the dropdown
// reports a change and the input reads the first clip).
#include "runtime/qx5_instruction_base.h"

#include <string>

namespace qx5 {
class Dropdown;
}

class QX5_Ins_PlaySound final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Ins_PlaySound)

    void Function() override;
    void RemapReferences(const qx5::CloneMap& map) override;

protected:
    void OnStart() override;

private:
    qx5::Ref<qx5::Dropdown> _dropdown;
    qx5::Ref<I_QX5_BlockSectionHeaderInput> _input0;
    std::string _value;
};
