/*
 * Binds the dropdown and the joystick once, then tests whichever option is selected at the moment
 * of the call.
 */
#include "instructions/qx5_joystick_choice.h"

#include "engine/component.h"
#include "engine/game_object.h"
#include "instructions/qx5_virtual_joystick.h"
#include "model/i_qx5_block_section_header_input.h"
#include "runtime/qx5_instruction_base.h"
#include "ui/dropdown.h"

void QX5_JoystickChoice::Start(QX5_InstructionBase& instruction)
{
    _dropdown.Reset(instruction.Section0Input(0).Transform().GetComponent<qx5::Dropdown>());
    _virtualJoystick = QX5_VirtualJoystick::instance;
}

bool QX5_JoystickChoice::IsPressed() const
{
    const qx5::Dropdown* dropdown = _dropdown.Get();
    const QX5_VirtualJoystick* joystick = _virtualJoystick.Get();
    // An empty reference on either side reads as not pressed.
    return dropdown && joystick && joystick->IsPressed(dropdown->Value());
}

void QX5_JoystickChoice::RemapReferences(const qx5::CloneMap& map)
{
    // The joystick reference stays on the shared instance.
    map.Remap(_dropdown);
}
