#pragma once
// QX5_JoystickChoice: the joystick button dropdown of the joystick trigger and operation. The
// options come from the block template, in joystick button order; option n tests slot n.
#include "engine/ref.h"

namespace qx5 {
class CloneMap;
class Dropdown;
}
class QX5_InstructionBase;
class QX5_VirtualJoystick;

class QX5_JoystickChoice {
public:
    // The options of the template's dropdown, in joystick button order.
    static constexpr const char* kOptions[] = { "Up", "Down", "Left", "Right", "A", "B" };

    // At the block's first frame: the dropdown of section-0 input 0 and the scene's joystick.
    void Start(QX5_InstructionBase& instruction);
    // Whether the joystick button of the selected option's slot is held.
    [[nodiscard]] bool IsPressed() const;
    void RemapReferences(const qx5::CloneMap& map);

private:
    qx5::Ref<qx5::Dropdown> _dropdown;
    qx5::Ref<QX5_VirtualJoystick> _virtualJoystick;
};
