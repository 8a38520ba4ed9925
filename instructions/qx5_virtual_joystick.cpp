/*
 * Gathers the on-screen buttons into fixed slots at creation and answers, by slot number, whether
 * one is held.
 */
#include "instructions/qx5_virtual_joystick.h"

#include "engine/game_object.h"
#include "instructions/qx5_virtual_joystick_button.h"

qx5::Ref<QX5_VirtualJoystick> QX5_VirtualJoystick::instance;

void QX5_VirtualJoystick::OnCreated()
{
    instance.Reset(this);
    keys = {};
    qx5::GameObject& owner = Owner();
    if (owner.ChildCount() == 0)
        return;
    std::size_t slot = 0;
    for (auto& child : owner.Child(0).Children()) {
        if (slot == keys.size())
            break;
        // The slot advances only when a button is found: a button, a label and another button fill
        // slots 0 and 1.
        if (auto* button = child->GetComponent<QX5_VirtualJoystickButton>())
            keys[slot++].Reset(button);
    }
}

void QX5_VirtualJoystick::OnDestroyed()
{
    if (instance == this)
        instance.Reset();
}

void QX5_VirtualJoystick::RemapReferences(const qx5::CloneMap& map)
{
    for (auto& key : keys)
        map.Remap(key);
}

bool QX5_VirtualJoystick::IsPressed(int slot) const
{
    if (slot < 0 || slot >= kSlotCount)
        return false;
    // An unfilled slot, or one whose button no longer exists, reads as not held.
    QX5_VirtualJoystickButton* button = keys[std::size_t(slot)].Get();
    return button && button->isPressed;
}
