#pragma once
// Toggle: an on/off switch. A click flips it; onValueChanged is raised on every change, on and
// off, unless the silent setter is used. In a group, at most one toggle is on.
#include "ui/selectable.h"

namespace qx5 {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    QX5_COMPONENT(Toggle)

    [[nodiscard]] bool IsOn() const { return _isOn; }
    void SetIsOn(bool on, Notify notify = Notify::Yes);
    void SetIsOnWithoutNotify(bool on) { SetIsOn(on, Notify::No); }
    [[nodiscard]] ToggleGroup* Group() const { return _group.Get(); }
    // Leaves the old group and joins the new one (none: no group).
    void SetGroup(ToggleGroup* group);
    // The graphic shown while on (a checkmark); hidden while off.
    [[nodiscard]] Graphic* Checkmark() const { return _checkmark.Get(); }
    void SetCheckmark(Graphic* graphic);

    void OnPointerClick(PointerEventData& data) override;

    void RemapReferences(const CloneMap& map) override;

    Signal<bool> onValueChanged;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class ToggleGroup;
    void ShowCheckmark() const;

    Ref<ToggleGroup> _group;
    Ref<Graphic> _checkmark;
    bool _isOn { false };
};

} // namespace qx5
