#pragma once
// ToggleGroup: keeps at most one of its toggles on. With allowSwitchOff false, clicking the
// toggle that is on leaves it on.
#include "ui/toggle.h"

#include <vector>

namespace qx5 {

class ToggleGroup final : public Component {
public:
    QX5_COMPONENT(ToggleGroup)

    [[nodiscard]] bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }
    [[nodiscard]] bool AnyTogglesOn() const;
    // The members that are on, in the order they joined.
    [[nodiscard]] std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(Notify notify = Notify::Yes);

    // --- used by Toggle ---
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Turns every other member off.
    void NotifyToggleOn(Toggle& toggle, Notify notify);

    // Listeners and members are not copied: copied toggles join their own group when enabled.
    void RemapReferences(const CloneMap&) override { _toggles.clear(); }

private:
    std::vector<Ref<Toggle>> _toggles;
    bool _allowSwitchOff { false };
};

} // namespace qx5
