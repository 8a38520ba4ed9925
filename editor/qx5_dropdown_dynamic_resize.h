#pragma once
// QX5_DropdownDynamicResize: widens a header's dropdown with the caption of its selected option,
// by the rule of QX5_InputFieldDynamicResize (canvas units; the height is never changed).
//
// Frame table: resized once at the first frame, then at every value change while enabled;
// disabling clears every listener of the dropdown's value-changed event.
#include "engine/component.h"
#include "ui/dropdown.h"
#include "ui/rect_transform.h"

class QX5_DropdownDynamicResize : public qx5::Component {
public:
    QX5_COMPONENT(QX5_DropdownDynamicResize)

    void OnCreated() override;
    void OnEnabled() override;
    void OnFirstFrame() override { Resize(); }
    void OnDisabled() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // Recomputes the width from the caption; nothing without a dropdown.
    void Resize();

    float maxWidth { 0 };
    float _minWidth { 70 };
    float _offset { 35 };

private:
    qx5::Ref<qx5::RectTransform> _rectTransform;
    qx5::Ref<qx5::Dropdown> _dropdown;
};
