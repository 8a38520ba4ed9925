#pragma once
// QX5_VirtualJoystick: the on-screen joystick, one per scene. Its buttons are the children of
// its first child that carry a QX5_VirtualJoystickButton, in child order, in up to six slots
// ("Up", "Down", "Left", "Right", "A", "B" in the scene's layout); slots beyond them stay empty.
#include "engine/component.h"
#include "engine/ref.h"

#include <array>

class QX5_VirtualJoystickButton;

class QX5_VirtualJoystick final : public qx5::Component {
public:
    QX5_COMPONENT(QX5_VirtualJoystick)
    static constexpr int kSlotCount = 6;

    void OnCreated() override;
    void OnDestroyed() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // The scene's joystick; none when there is no live one.
    static qx5::Ref<QX5_VirtualJoystick> instance;

    // Whether the button in slot is held; false for an empty slot or one out of range.
    [[nodiscard]] bool IsPressed(int slot) const;

    std::array<qx5::Ref<QX5_VirtualJoystickButton>, kSlotCount> keys;
};
