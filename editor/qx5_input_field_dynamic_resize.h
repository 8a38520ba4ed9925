#pragma once
// QX5_InputFieldDynamicResize: widens a header's text input with its text, canvas units:
// width = offset + the text's preferred width, at least minWidth and, when maxWidth > 0, at most
// maxWidth; the height is never changed.
//
// Frame table: no resize at the first frame (the field keeps its template width until its
// text first changes); then at every value change while enabled. Disabling clears every
// listener of the field's value-changed event.
#include "engine/component.h"
#include "ui/input_field.h"
#include "ui/rect_transform.h"

class QX5_InputFieldDynamicResize : public qx5::Component {
public:
    QX5_COMPONENT(QX5_InputFieldDynamicResize)

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // Recomputes the width from the field's text; the field is required.
    void Resize();

    // Largest width in canvas units; 0 or less means no limit.
    float maxWidth { 0 };
    // Smallest width, canvas units.
    float _minWidth { 70 };
    // Room for the frame and margins, added to the text width, canvas units.
    float _offset { 35 };

private:
    qx5::Ref<qx5::RectTransform> _rectTransform;
    qx5::Ref<qx5::InputField> _inputField;
};

// The width rule shared with the dropdown version, canvas units.
[[nodiscard]] float QX5_DynamicWidth(float textWidth, float offset, float minWidth, float maxWidth);
