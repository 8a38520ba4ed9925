/*
 * Keeps a toggle's state, its checkmark and the other toggles of its group in step. A click goes
 * through SetIsOn, which asks the group whether turning off is allowed and has it turn the others
 * off. Toggles are registered with their group while enabled, and the group's answers come from
 * that list.
 */
#include "ui/toggle.h"

#include "ui/toggle_group.h"

#include <algorithm>

namespace qx5 {

void Toggle::SetIsOn(bool on, Notify notify)
{
    if (on == _isOn)
        return;
    // The group's rules apply only while both the group and this toggle are active and enabled.
    ToggleGroup* group = _group.Get();
    bool groupActive = group && group->IsActiveAndEnabled() && IsActiveAndEnabled();
    // A group that must keep one toggle on refuses to turn off its only one.
    if (!on && groupActive && !group->AllowSwitchOff() && group->ActiveToggles().size() == 1 && group->ActiveToggles().front() == this)
        return;
    _isOn = on;
    ShowCheckmark();
    // The others are turned off before this toggle raises its own signal, so listeners hear the
    // old one go off first and already see this one on.
    if (on && groupActive)
        group->NotifyToggleOn(*this, notify);
    if (notify == Notify::Yes)
        onValueChanged.Invoke(_isOn);
}

void Toggle::SetGroup(ToggleGroup* group)
{
    if (ToggleGroup* old = _group.Get())
        old->UnregisterToggle(*this);
    _group.Reset(group);
    // An inactive toggle only stores the group; OnEnabled registers it later.
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (_isOn)
            group->NotifyToggleOn(*this, Notify::Yes);
    }
}

void Toggle::SetCheckmark(Graphic* graphic)
{
    _checkmark.Reset(graphic);
    ShowCheckmark();
}

void Toggle::ShowCheckmark() const
{
    if (Graphic* checkmark = _checkmark.Get()) {
        Color tint = checkmark->Tint();
        // Hiding works through the tint's alpha, so the graphic stays active and keeps its colour.
        tint.a = _isOn ? 1.0f : 0.0f;
        checkmark->SetTint(tint);
    }
}

void Toggle::OnPointerClick(PointerEventData& data)
{
    if (data.button == PointerButton::Left && IsInteractable())
        SetIsOn(!_isOn);
}

void Toggle::OnEnabled()
{
    Selectable::OnEnabled();
    ShowCheckmark();
    if (ToggleGroup* group = _group.Get()) {
        group->RegisterToggle(*this);
        if (_isOn && group->IsActiveAndEnabled())
            group->NotifyToggleOn(*this, Notify::Yes);
    }
}

void Toggle::OnDisabled()
{
    Selectable::OnDisabled();
    if (ToggleGroup* group = _group.Get())
        group->UnregisterToggle(*this);
}

void Toggle::RemapReferences(const CloneMap& map)
{
    Selectable::RemapReferences(map);
    map.Remap(_group);
    map.Remap(_checkmark);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& toggle : _toggles)
        if (toggle && toggle->IsOn())
            on.push_back(toggle.Get());
    return on;
}

void ToggleGroup::SetAllTogglesOff(Notify notify)
{
    bool allow = _allowSwitchOff;
    // Without this, SetIsOn would refuse to turn off the last toggle in an active group.
    _allowSwitchOff = true;
    // Loop over a copy, since listeners may add or remove members.
    auto toggles = _toggles;
    for (const Ref<Toggle>& toggle : toggles)
        if (toggle)
            toggle->SetIsOn(false, notify);
    _allowSwitchOff = allow;
}

void ToggleGroup::RegisterToggle(Toggle& toggle)
{
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end())
        _toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle)
{
    // Empty references are swept out along the way.
    std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return t == &toggle || !t; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, Notify notify)
{
    auto toggles = _toggles;
    for (const Ref<Toggle>& other : toggles)
        if (other && other.Get() != &toggle && other->IsOn()) {
            // Set directly rather than through SetIsOn, so the group is not asked again.
            other->_isOn = false;
            other->ShowCheckmark();
            if (notify == Notify::Yes)
                other->onValueChanged.Invoke(false);
        }
}

} // namespace qx5
