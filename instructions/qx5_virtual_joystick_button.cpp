/*
 * Adds a held flag to the base button, updated after the base has handled each press or release.
 */
#include "instructions/qx5_virtual_joystick_button.h"

void QX5_VirtualJoystickButton::OnPointerDown(qx5::PointerEventData& data)
{
    qx5::Button::OnPointerDown(data);
    isPressed = true;
}

void QX5_VirtualJoystickButton::OnPointerUp(qx5::PointerEventData& data)
{
    qx5::Button::OnPointerUp(data);
    isPressed = false;
}
