#pragma once
// QX5_VirtualJoystickButton: a button of the on-screen joystick that reports whether it is held.
// isPressed is true from the press on the button until that pointer is released, wherever the
// release happens: sliding off the button does not release it.
#include "ui/button.h"

class QX5_VirtualJoystickButton final : public qx5::Button {
public:
    QX5_COMPONENT(QX5_VirtualJoystickButton)

    void OnPointerDown(qx5::PointerEventData& data) override;
    void OnPointerUp(qx5::PointerEventData& data) override;

    bool isPressed { false };
};
